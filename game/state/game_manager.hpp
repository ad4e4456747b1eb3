#pragma once
// The counters, targets and flags of the game in progress. A new one is made at every game
// start and replaces the last; the gameplay controller sets the mode's starting values.

#include <memory>

namespace game {

class GameManager {
public:
    static constexpr int MONEY_PLAYON = 50;
    static constexpr int SCORE_FLY_BALL = 45000;

    static inline std::unique_ptr<GameManager> currentInstance;
    static inline float timeShowOffPopup = 0.5f;
    static inline int inMap = 0;

    // Makes the next game's state the current one; the previous game's state is dropped.
    static GameManager& StartNew();

    int topCount = 0;
    int rescueCount = 0;
    int dragonPieceCount = 0;
    // The mission's goal has been met. It stays met: a shot still in flight that lands in a
    // cleared top-row cell does not take back a win the player has seen on the counter, and
    // the launcher holds its fire until the win is declared.
    bool goalReached = false;
    float timeCountdown = 0;
    int RemainBubbleShoot = 0;
    int DragonTarget = 0;
    int CurrentDragon = 0;
    int ComboCount = 0;
    int BonusScore = 1;
    float TimeBonusScore = 0;
    bool isTimeBonus = false;
    int CurrentScore = 0;
    int HighScore = 0;
    int ScoreTarget = 0;
    int GetOneStar = 0;
    int GetTwoStar = 0;
    int ScoreTargetEndless = 0;
    int ScoreTargetLast = 0;
    bool enableHidden = false;
    bool enableIce = false;
    bool enableFan = false;
    bool enableRock = false;
    bool enableShield = false;
    bool outofStaticBall = false;
    float speedFlyStatic = 1.0f;
    float speedFlySupport = 1.0f;
    bool doubleScore = false;
};

}  // namespace game
