#pragma once
// The base of a menu page's controller that shows whether its service is up: a status label
// reading "NAME: True" or "NAME: False". A controller registers its events and initialises
// when created, and brings its controls and label up to date on its first frame and whenever
// the status changes.

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/render/renderables.hpp"

namespace game {

class BaseController : public engine::Component {
public:
    engine::Ref<engine::TextLabel> statusLabel;
    bool isStatusOK = false;

    bool IsStatusOK() const { return isStatusOK; }
    void IsStatusOK(bool value);
    virtual std::string StatusName() const = 0;

    void awake() override;
    void start() override;
    virtual void Init() = 0;
    virtual void RegisterEvents() = 0;
    virtual void UpdateControlsState() {}
    virtual void UpdateStatusLabel();
};

}  // namespace game
