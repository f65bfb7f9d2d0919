// The templates of the thrown and homing props in the "ItemPool" pool:
// "MissileBehaviour", "GreenTurtleShellBehaviour", "RedTurtleShellBehaviour",
// "FlyBombBehaviour", "FireBallBehaviour" and "GlovesBehaviour". Each is a
// trigger volume with its prop component and simple shaded meshes.
#pragma once

namespace game {

// Registering again replaces them.
void RegisterThrownPropTemplates();

}  // namespace game
