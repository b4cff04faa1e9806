#pragma once
// InputField: a one-line (or multi-line) text box. A tap focuses it; while focused it takes the
// text the host typed this frame (Engine input text; a backspace character U+0008 deletes the
// last character, a line break ends the edit of a one-line field). on_value_changed runs on
// every change, on_end_edit when focus is lost. The placeholder shows while the text is empty.

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    std::string const& text() const { return m_text; }
    void set_text(std::string text) { set(std::move(text), true); }
    void set_text_without_notify(std::string text) { set(std::move(text), false); }

    Text* text_component() const { return m_text_component.get(); }
    void set_text_component(Text* t);
    Graphic* placeholder() const { return m_placeholder.get(); }
    void set_placeholder(Graphic* g);
    int character_limit() const { return m_limit; }
    void set_character_limit(int n) { m_limit = n < 0 ? 0 : n; }
    ContentType content_type() const { return m_content_type; }
    void set_content_type(ContentType t) { m_content_type = t; }
    bool multi_line() const { return m_multi_line; }
    void set_multi_line(bool m) { m_multi_line = m; }

    bool is_focused() const { return m_focused; }
    void activate_input_field();
    void deactivate_input_field();

    UiEvent<std::string const&>& on_value_changed() { return m_on_value_changed; }
    UiEvent<std::string const&>& on_end_edit() { return m_on_end_edit; }

    void on_pointer_click(PointerEventData& e) override;
    void on_update_selected() override;
    void on_deselect() override;

    // Applies typed text as if the host had sent it this frame.
    void type(std::string const& utf8);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void set(std::string text, bool notify);
    void refresh();
    bool accepts(char32_t c, std::u32string const& current) const;

    std::string m_text;
    Handle<Text> m_text_component;
    Handle<Graphic> m_placeholder;
    int m_limit = 0;
    ContentType m_content_type = ContentType::Standard;
    bool m_multi_line = false;
    bool m_focused = false;
    UiEvent<std::string const&> m_on_value_changed;
    UiEvent<std::string const&> m_on_end_edit;
};

} // namespace engine::ui
