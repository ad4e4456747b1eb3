#pragma once
// Registers the message box template "Prefabs/PopUp" with the engine's resources.

namespace content {

void RegisterPopUpPrefab();

}  // namespace content
