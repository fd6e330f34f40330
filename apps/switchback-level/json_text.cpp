#include "switchback-level/json_text.h"

#include <stdexcept>

namespace switchback_level {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The smallest indent the file uses, as written ("  ", "    ", "\t"); two spaces when none.
std::string IndentUnit(const std::string& text) {
    std::string best;
    for (std::size_t line = 0; line < text.size();) {
        std::size_t end = line;
        while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
            ++end;
        // Blank lines do not count, so stray spaces on one cannot pass for the indent.
        const bool content = end < text.size() && text[end] != '\n' && text[end] != '\r';
        // Lengths are counted in characters: indents of 4, 8 and 2 spaces give two spaces, and a
        // single tab beats them all.
        if (content && end > line && (best.empty() || end - line < best.size()))
            best = text.substr(line, end - line);
        const std::size_t next = text.find('\n', end);
        line = next == std::string::npos ? text.size() : next + 1;
    }
    return best.empty() ? "  " : best;
}

} // namespace

// The later initialisers read _text and not the moved-from parameter, which works because _text is
// declared first. A single \r\n anywhere makes every line break written here a \r\n.
JsonTextEditor::JsonTextEditor(std::string text)
    : _text(std::move(text)), _unit(IndentUnit(_text)),
      _newline(_text.find("\r\n") != std::string::npos ? "\r\n" : "\n") {
}

std::size_t JsonTextEditor::SkipSpace(std::size_t at) const {
    while (at < _text.size() && IsSpace(_text[at]))
        ++at;
    return at;
}

// Goes from the opening quote to just past the closing one. A backslash takes the next character
// with it, so the escaped quote in "a\"b" does not end the string.
std::size_t JsonTextEditor::SkipString(std::size_t at) const {
    for (++at; at < _text.size() && _text[at] != '"'; ++at)
        if (_text[at] == '\\')
            ++at;
    // After an unclosed string, or a backslash at the very end, `at` may stand at or past the end;
    // the result stays within the text.
    return std::min(at + 1, _text.size());
}

std::size_t JsonTextEditor::SkipValue(std::size_t at) const {
    if (at >= _text.size())
        return at;
    if (_text[at] == '"')
        return SkipString(at);
    if (_text[at] != '{' && _text[at] != '[') {
        while (at < _text.size() && !IsSpace(_text[at]) && _text[at] != ',' && _text[at] != ']' &&
               _text[at] != '}')
            ++at;
        return at;
    }
    // Braces and brackets share one count, which is enough in valid JSON, where they pair up.
    // Strings are jumped over whole, so the brace inside {"a":"}"} does not close the object.
    int depth = 0;
    while (at < _text.size()) {
        const char c = _text[at];
        if (c == '"') {
            at = SkipString(at);
            continue;
        }
        if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            return at + 1;
        ++at;
    }
    return at;
}

// Needs `at` on the opening bracket. Only direct members are recorded; a nested container is
// skipped as one value and takes another call to look into.
JsonTextEditor::Items JsonTextEditor::Read(std::size_t at) const {
    const char open = _text.at(at);
    if (open != '{' && open != '[')
        throw std::logic_error("expected an object or a list in the JSON text");
    const char close = open == '{' ? '}' : ']';
    Items items;
    items.Whole.Begin = at;
    at = SkipSpace(at + 1);
    while (at < _text.size() && _text[at] != close) {
        Member m;
        if (open == '{') {
            m.KeyBegin = at;
            const std::size_t keyEnd = SkipString(at);
            m.Key = nlohmann::json::parse(_text.substr(at, keyEnd - at)).get<std::string>();
            at = SkipSpace(keyEnd);
            if (at >= _text.size() || _text[at] != ':')
                throw std::logic_error("expected ':' in the JSON text");
            at = SkipSpace(at + 1);
        }
        m.Value = {at, SkipValue(at)};
        at = SkipSpace(m.Value.End);
        items.Members.push_back(std::move(m));
        if (at < _text.size() && _text[at] == ',')
            at = SkipSpace(at + 1);
    }
    if (at >= _text.size())
        throw std::logic_error("unterminated object or list in the JSON text");
    items.Whole.End = at + 1;
    return items;
}

// Gives the indent of the line that holds `at`, not the column of `at`: for a key in the middle of
// a line it is still the white space that opens the line. Offset 0 has nothing before it and gives
// an empty indent.
std::string JsonTextEditor::LineIndent(std::size_t at) const {
    const std::size_t newline = _text.rfind('\n', at == 0 ? 0 : at - 1);
    std::size_t begin = newline == std::string::npos || at == 0 ? 0 : newline + 1;
    std::size_t end = begin;
    while (end < at && (_text[end] == ' ' || _text[end] == '\t'))
        ++end;
    return _text.substr(begin, end - begin);
}

bool JsonTextEditor::SpansLines(const Span& span) const {
    // Without a further line break find returns npos, the largest value, and the comparison is
    // false. A JSON string cannot hold a raw line break, so one found here is layout.
    return _text.find('\n', span.Begin) < span.End;
}

void JsonTextEditor::NoteShape(const Span& value, std::size_t depth, std::vector<int>& shape) const {
    if (value.Begin >= _text.size() || (_text[value.Begin] != '{' && _text[value.Begin] != '['))
        return;
    if (shape.size() <= depth)
        shape.resize(depth + 1, -1);
    // Only the first container met at a depth sets its shape. An outer list with one inner list a
    // line, each like [1, 2], gives {1, 0}. An empty [] counts as well and gives 0.
    if (shape[depth] < 0)
        shape[depth] = SpansLines(value) ? 1 : 0;
    for (const Member& m : Read(value.Begin).Members)
        NoteShape(m.Value, depth + 1, shape);
}

std::string JsonTextEditor::InlineComma(const Span& value) const {
    if (value.Begin >= _text.size() || (_text[value.Begin] != '{' && _text[value.Begin] != '['))
        return {};
    const Items items = Read(value.Begin);
    if (items.Members.size() >= 2) {
        // The gap runs from the end of the first value to the second key, or to the second value
        // in a list: [1, 2] gives ", " and [1,2] gives ",". It holds at least the comma, so an
        // empty result can stand for "none".
        const std::size_t from = items.Members[0].Value.End;
        const std::size_t to =
            _text[value.Begin] == '{' ? items.Members[1].KeyBegin : items.Members[1].Value.Begin;
        const std::string between = _text.substr(from, to - from);
        if (between.find('\n') == std::string::npos)
            return between;
    }
    for (const Member& m : items.Members)
        if (std::string inner = InlineComma(m.Value); !inner.empty())
            return inner;
    return {};
}

std::string JsonTextEditor::ColonOf(const Member& member, const std::string& fallback) const {
    const std::size_t keyEnd = SkipString(member.KeyBegin);
    const std::string colon = _text.substr(keyEnd, member.Value.Begin - keyEnd);
    return colon.find('\n') == std::string::npos ? colon : fallback;
}

std::string JsonTextEditor::CommaNear(std::initializer_list<Span> spans, const std::string& fallback) const {
    for (const Span& span : spans)
        if (std::string comma = InlineComma(span); !comma.empty())
            return comma;
    // Steps over a UTF-8 byte order mark, since InlineComma must start on the root's brace. It
    // looks only at where the span begins, so the end may be that of the text.
    const std::size_t root = SkipSpace(_text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    std::string comma = InlineComma({root, _text.size()});
    return comma.empty() ? fallback : comma;
}

std::string JsonTextEditor::Render(const nlohmann::ordered_json& value, std::size_t depth,
                                   Layout& layout) const {
    if (!value.is_structured())
        return value.dump();
    if (value.empty())
        return value.is_array() ? "[]" : "{}";
    std::vector<std::string> items;
    if (value.is_array()) {
        for (const auto& item : value) {
            std::string text;
            if (depth == 0 && !layout.Reusable.empty()) {
                // The first old item equal to it that is not used yet.
                if (auto equal = layout.Reusable.find(item.dump());
                    equal != layout.Reusable.end() && !equal->second.empty()) {
                    text = std::move(equal->second.front());
                    equal->second.pop_front();
                }
            }
            items.push_back(text.empty() ? Render(item, depth + 1, layout) : text);
        }
    } else {
        for (const auto& [key, item] : value.items())
            items.push_back(nlohmann::ordered_json(key).dump() + layout.Colon +
                            Render(item, depth + 1, layout));
    }
    const bool oneALine = depth < layout.Shape.size() && layout.Shape[depth] == 1;
    std::string out(1, value.is_array() ? '[' : '{');
    std::string inner = layout.Indent;
    for (std::size_t i = 0; i <= depth; ++i)
        inner += _unit;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (oneALine)
            out += (i ? "," : "") + _newline + inner;
        else if (i)
            out += layout.Comma;
        out += items[i];
    }
    if (oneALine)
        out += _newline + inner.substr(0, inner.size() - _unit.size());
    out += value.is_array() ? ']' : '}';
    return out;
}

void JsonTextEditor::SetMember(const std::vector<std::string>& path, const std::string& key,
                               const nlohmann::ordered_json& value, SetOptions options) {
    std::size_t at = SkipSpace(_text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    for (std::size_t depth = 0; depth < path.size(); ++depth) {
        const Items object = Read(at);
        const Member* found = nullptr;
        for (const Member& m : object.Members)
            if (m.Key == path[depth])
                found = &m; // the last of equal keys, as the reader takes
        if (!found) {
            SetMember(
                std::vector<std::string>(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth)),
                path[depth], nlohmann::ordered_json::object(), {});
            SetMember(path, key, value, options);
            return;
        }
        at = found->Value.Begin;
        if (_text[at] != '{')
            throw std::logic_error("'" + path[depth] + "' is not an object");
    }

    const Items object = Read(at);
    const Member* found = nullptr;
    for (const Member& m : object.Members)
        if (m.Key == key)
            found = &m;
    Layout layout;
    if (found) {
        layout.Indent = LineIndent(found->KeyBegin);
        NoteShape(found->Value, 0, layout.Shape);
        layout.Colon = ColonOf(*found, layout.Colon);
        layout.Comma = CommaNear({found->Value, object.Whole}, layout.Comma);
        if (options.OldItems && options.OldItems->is_array() && _text[found->Value.Begin] == '[') {
            const std::vector<Member> items = Read(found->Value.Begin).Members;
            if (items.size() == options.OldItems->size())
                for (std::size_t i = 0; i < items.size(); ++i)
                    layout.Reusable[(*options.OldItems)[i].dump()].push_back(
                        _text.substr(items[i].Value.Begin, items[i].Value.End - items[i].Value.Begin));
        }
        const std::string rendered = Render(value, 0, layout);
        _text.replace(found->Value.Begin, found->Value.End - found->Value.Begin, rendered);
        return;
    }

    // A new member: on a line of its own in an object written over several lines, else inline.
    const Span root = {0, _text.size()};
    const bool oneALine = object.Members.empty() ? SpansLines(root) : SpansLines(object.Whole);
    const std::string objectIndent = LineIndent(object.Whole.Begin);
    layout.Indent =
        object.Members.empty() ? objectIndent + _unit : LineIndent(object.Members.back().KeyBegin);
    if (!object.Members.empty())
        layout.Colon = ColonOf(object.Members.back(), layout.Colon);
    layout.Comma = CommaNear({object.Whole}, layout.Comma);
    const bool structuredItems = value.is_structured() && !value.empty() && value.front().is_structured();
    layout.Shape = {oneALine && structuredItems ? 1 : 0};
    const std::string member = nlohmann::ordered_json(key).dump() + layout.Colon + Render(value, 0, layout);
    if (object.Members.empty()) {
        const std::string body = oneALine
                                     ? "{" + _newline + layout.Indent + member + _newline + objectIndent + "}"
                                     : "{" + member + "}";
        _text.replace(object.Whole.Begin, object.Whole.End - object.Whole.Begin, body);
    } else {
        const std::string sep = oneALine ? "," + _newline + layout.Indent : layout.Comma;
        _text.insert(object.Members.back().Value.End, sep + member);
    }
}

} // namespace switchback_level
