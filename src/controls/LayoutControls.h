#pragma once
// The layout editor's classes: for each of the eleven controls an editor
// (`_Drag`, on the draggable copy of the layout panel) and an applier
// (`_Drop`, on the control the player uses), made by one macro from the
// control's name and flag number; the behaviour is ControlLayout.h's.
//
//   editor:  drag event -> control_layout::drag; start and every frame -> SetKey()
//   applier: start and every frame -> GetKey()
// The field named after the control is the node whose position and look are
// stored and applied (set in the scene). Appliers log the flag each time they
// apply a stored position, except Movement_Drop; editors never log.

#include "controls/ControlLayout.h"

namespace engine {
class World;
}

#define FPS_LAYOUT_CONTROL(Control, FlagNumber, ApplierLogs)                                                   \
    inline constexpr control_layout::Keys k##Control##Keys{#Control "X", #Control "Y", #Control "Z",          \
                                                           "Customized" #FlagNumber, #Control "Size",           \
                                                           #Control "Opacity"};                                 \
    class Control##_Drag : public engine::Copyable<Control##_Drag> {                                          \
    public:                                                                                                    \
        engine::Ref<engine::SceneNode> Control{#Control};                                                      \
        control_layout::Position ButtonPosition{};                                                             \
        void onDrag(const engine::PointerEvent& e) override {                                                  \
            control_layout::drag(*this, *Control, ButtonPosition, k##Control##Keys, e);                        \
        }                                                                                                      \
        void SetKey() {                                                                                        \
            control_layout::reapply(*this, *Control, ButtonPosition, k##Control##Keys, false, authored_);      \
        }                                                                                                      \
        void start() override { SetKey(); }                                                                    \
        void update() override { SetKey(); }                                                                   \
        static constexpr const control_layout::Keys& keys = k##Control##Keys;                                  \
        engine::SceneNode* control() const { return Control.get(); }                                           \
        control_layout::Authored& authored() { return authored_; }                                             \
                                                                                                               \
    private:                                                                                                   \
        control_layout::Authored authored_;                                                                    \
    };                                                                                                         \
    class Control##_Drop : public engine::Copyable<Control##_Drop> {                                          \
    public:                                                                                                    \
        engine::Ref<engine::SceneNode> Control{#Control};                                                      \
        control_layout::Position ButtonPosition{};                                                             \
        void GetKey() {                                                                                        \
            control_layout::reapply(*this, *Control, ButtonPosition, k##Control##Keys, ApplierLogs, authored_); \
        }                                                                                                      \
        void start() override { GetKey(); }                                                                    \
        void update() override { GetKey(); }                                                                   \
        static constexpr const control_layout::Keys& keys = k##Control##Keys;                                  \
        engine::SceneNode* control() const { return Control.get(); }                                           \
        control_layout::Authored& authored() { return authored_; }                                             \
                                                                                                               \
    private:                                                                                                   \
        control_layout::Authored authored_;                                                                    \
    };

FPS_LAYOUT_CONTROL(Fire, 1, true)
FPS_LAYOUT_CONTROL(Zoom, 2, true)
FPS_LAYOUT_CONTROL(GunChange, 3, true)
FPS_LAYOUT_CONTROL(GunPickup, 4, true)
FPS_LAYOUT_CONTROL(GunDrop, 5, true)
FPS_LAYOUT_CONTROL(Jump, 6, true)
FPS_LAYOUT_CONTROL(Movement, 7, false)
FPS_LAYOUT_CONTROL(Reload, 8, true)
FPS_LAYOUT_CONTROL(Run, 9, true)
FPS_LAYOUT_CONTROL(Crouch, 10, true)
FPS_LAYOUT_CONTROL(Gernade, 11, true)

#undef FPS_LAYOUT_CONTROL

namespace control_layout {

// The layout editor's "Reset layout": removes every stored key of the eleven
// controls, places and looks, and the left-handed preset (so each reads as
// never touched), and gives every editor's and applier's control of the
// loaded scene back its scene's place, size and opacity.
void resetLayout(engine::World& world);

// The left-handed preset, one button: on a right-handed layout it stores
// every control at the mirror of its scene's place (the stick to the right,
// fire and aim to the left), as drags would, and "leftHanded" = 1; on a
// left-handed one it removes the eleven places and sets "leftHanded" = 0,
// back to the scene's layout. Sizes and opacities stay. The controls of the
// loaded scene take their places at once.
void toggleLeftHanded(engine::World& world);
// The preset is on: "leftHanded" holds exactly 1.
bool leftHanded(const engine::PrefsStore& store);

}  // namespace control_layout
