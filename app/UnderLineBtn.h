#pragma once
// UnderLineBtn: makes the text of its object one button with an underline under each laid-out
// line. The underlines are child images named underline0, underline1, ... rebuilt when the
// laid-out character count changes or the text is set; they dim to 70 % while pressed.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

struct UnderlineProperty {
    engine::Color _color;
    engine::Vec3 _position;
    float _width = 0;
    float _height = 0;
    engine::Vec2 _privot;
};

class UnderLineBtn : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
public:
    // A text to show at start; "" shows the text as authored.
    std::string _contentStr;

    std::function<void()>& ClickEvent() { return _clickEvent; }
    void SetTextString(std::string const& sText);
    std::vector<engine::Handle<engine::ui::Image>> const& lines() const { return _lines; }

    // The underlines the text's current layout asks for.
    std::vector<UnderlineProperty> GetUnderlinePropertys();

    void on_pointer_down(engine::ui::PointerEventData& e) override;
    void on_pointer_up(engine::ui::PointerEventData& e) override;

protected:
    void start() override;
    void update() override;

private:
    void CreateUnderLines();
    void SetLinesAlpha(float factor);

    engine::Handle<engine::ui::Text> _text;
    int _curCharacterCount = 0;
    std::vector<engine::Handle<engine::ui::Image>> _lines;
    std::function<void()> _clickEvent;
    bool _isInitUnderline = false;
    bool _pressed = false;
};
