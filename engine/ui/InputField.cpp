/*
 * Keeps the edited string as UTF-8 and applies typed input at its end. While focused,
 * on_update_selected feeds the frame's text and keys to type(), which filters each character and
 * passes the result to set(), where the label is refreshed and listeners are told. Focus starts
 * with a click or activate_input_field and ends on deselection, disabling or Return in a
 * single-line field, each time through deactivate_input_field.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void InputField::set_text_component(Text* t)
{
    m_text_component = t;
    refresh();
}

void InputField::set_placeholder(Graphic* g)
{
    m_placeholder = g;
    refresh();
}

void InputField::on_enable()
{
    Selectable::on_enable();
    refresh();
}

void InputField::on_disable()
{
    deactivate_input_field();
    Selectable::on_disable();
}

void InputField::refresh()
{
    if (Text* t = m_text_component.get()) {
        // Typed markup must appear as plain characters.
        t->set_rich_text(false);
        t->set_text(m_text);
    }
    if (Graphic* p = m_placeholder.get())
        p->set_enabled(m_text.empty());
}

bool InputField::accepts(char32_t c, std::u32string const& current) const
{
    if (c < 0x20 && !(m_multi_line && c == U'\n'))
        return false;
    switch (m_content_type) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        // Characters are only appended, so an empty text means the minus would come first.
        return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty());
    case ContentType::DecimalNumber:
        return (c >= U'0' && c <= U'9') || (c == U'-' && current.empty())
               || (c == U'.' && current.find(U'.') == std::u32string::npos);
    case ContentType::Alphanumeric:
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return true;
}

void InputField::set(std::string text, bool notify)
{
    std::u32string cps = decode_utf8(text);
    // The limit counts code points, not bytes. Content type is not checked here, only in type().
    if (m_limit > 0 && int(cps.size()) > m_limit) {
        cps.resize(size_t(m_limit));
        text = encode_utf8(cps);
    }
    // Compared after the cut: with a limit of 3, setting "abcd" over "abc" changes nothing and
    // notifies nobody.
    if (text == m_text)
        return;
    m_text = std::move(text);
    refresh();
    if (notify)
        m_on_value_changed.invoke(m_text);
}

void InputField::activate_input_field()
{
    if (!is_interactable())
        return;
    if (auto* es = EventSystem::current(); es && es->selected() != game_object())
        es->set_selected(game_object());
    m_focused = true;
}

void InputField::deactivate_input_field()
{
    if (!m_focused)
        return;
    // Cleared before the event, so a listener that deselects or disables the field cannot make it
    // fire twice.
    m_focused = false;
    m_on_end_edit.invoke(m_text);
}

void InputField::on_pointer_click(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    activate_input_field();
}

void InputField::on_deselect()
{
    deactivate_input_field();
    Selectable::on_deselect();
}

void InputField::on_update_selected()
{
    if (!m_focused)
        return;
    std::string const& typed = Engine::instance().input().text;
    if (!typed.empty())
        type(typed);
    // Keys come after the frame's text, so a Backspace removes the last character typed in the
    // same frame.
    if (auto* es = EventSystem::current()) {
        for (KeyCode k : es->typed_keys()) {
            if (k == KeyCode::Backspace)
                type("\b");
            else if (k == KeyCode::Return)
                type("\n");
        }
    }
}

void InputField::type(std::string const& utf8)
{
    // One change (and one notification) per character, as keystrokes come.
    for (char32_t c : decode_utf8(utf8)) {
        // Decoded anew for each character, because a value-changed listener may have replaced the
        // text meanwhile.
        std::u32string cur = decode_utf8(m_text);
        if (c == 0x08) {
            if (!cur.empty()) {
                cur.pop_back();
                set(encode_utf8(cur), true);
            }
            continue;
        }
        if (c == U'\r')
            c = U'\n';
        if (c == U'\n' && !m_multi_line) {
            // Focus ends first, so the deselection below finds nothing left to end. The rest of
            // the input is dropped.
            deactivate_input_field();
            if (auto* es = EventSystem::current(); es && es->selected() == game_object())
                es->set_selected(nullptr);
            return;
        }
        // Refusing here, before the append, keeps a full field from going through set() at all.
        if ((m_limit > 0 && int(cur.size()) >= m_limit) || !accepts(c, cur))
            continue;
        cur.push_back(c);
        set(encode_utf8(cur), true);
    }
}

} // namespace engine::ui
