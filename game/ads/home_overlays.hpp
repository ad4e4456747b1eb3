#pragma once
// The home screen's overlays as the ads side sees them: the promotion it opens and closes and
// the more-apps list it closes. The home screen implements them.

#include "engine/core/component.hpp"

namespace game {

class HomeOverlays : public engine::Component {
public:
    virtual void ShowPromte() = 0;
    virtual void HidePromote() = 0;
    virtual void HideMoreApp() = 0;
};

}  // namespace game
