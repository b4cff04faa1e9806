#pragma once
// UIGradient: tints the graphic on its object from one colour to another across its rectangle,
// vertically (color1 at the top) or horizontally (color1 at the left), multiplying the
// vertex colours.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class UIGradient : public Component, public IMeshModifier {
public:
    enum class Direction { Vertical, Horizontal };

    Color color1() const { return m_color1; }
    Color color2() const { return m_color2; }
    void set_colors(Color first, Color second)
    {
        m_color1 = first;
        m_color2 = second;
        dirty();
    }
    Direction direction() const { return m_direction; }
    void set_direction(Direction d)
    {
        m_direction = d;
        dirty();
    }

    void modify_mesh(UiMesh& mesh, Rect rect) override;

protected:
    void on_enable() override { dirty(); }
    void on_disable() override { dirty(); }

private:
    void dirty();

    Color m_color1 = Color::white();
    Color m_color2 = Color::black();
    Direction m_direction = Direction::Vertical;
};

} // namespace engine::ui
