#pragma once
// Edits a JSON file's text in place, so a tool can change one field of a designer's file and leave
// every other byte as it was: key order, spacing, line breaks, the way other numbers were written.
// A new value is laid out like the one it replaces: at each depth, on one line or one item a line as
// the old value's first container at that depth was, with the file's own indent and line ending.
#include <deque>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace switchback_level {

class JsonTextEditor {
public:
    // `text` must be valid JSON whose root is an object (parse it first; this reader only walks it).
    explicit JsonTextEditor(std::string text);

    const std::string& Text() const { return _text; }

    struct SetOptions {
        // For reordered lists: what the old list's items hold, in their order, as the caller would
        // write them. An item of the new list equal to one of them is written as the old text wrote
        // that item, byte for byte.
        const nlohmann::ordered_json* OldItems = nullptr;
    };
    // Sets member `key` of the object reached from the root through the members named by `path`
    // (each an object; missing ones are added), replacing its value or adding it after the last
    // member.
    void SetMember(const std::vector<std::string>& path, const std::string& key,
                   const nlohmann::ordered_json& value, SetOptions options);

private:
    struct Span {
        std::size_t Begin = 0, End = 0;
    };
    struct Member {
        std::string Key;
        std::size_t KeyBegin = 0;
        Span Value;
    };
    struct Items {
        Span Whole;
        std::vector<Member> Members; // objects: keys and values; arrays: values only
    };

    Items Read(std::size_t at) const;
    std::size_t SkipSpace(std::size_t at) const;
    std::size_t SkipString(std::size_t at) const;
    std::size_t SkipValue(std::size_t at) const;
    std::string LineIndent(std::size_t at) const;
    bool SpansLines(const Span& span) const;
    void NoteShape(const Span& value, std::size_t depth, std::vector<int>& shape) const;
    // The text between the first two items of the first container (this one or inside it) that has
    // two on one line; empty when there is none.
    std::string InlineComma(const Span& value) const;
    // What stands between the member's key and its value, when it is on one line.
    std::string ColonOf(const Member& member, const std::string& fallback) const;
    // The first of those spans' inline commas, else the file's first, else `fallback`.
    std::string CommaNear(std::initializer_list<Span> spans, const std::string& fallback) const;

    struct Layout {
        std::vector<int> Shape; // per depth: 1 one item a line, 0 one line, -1 unknown (one line)
        std::string Indent;     // of the line the value starts on
        std::string Comma = ", ", Colon = ": "; // between items on one line, after keys
        // The old items' texts by what they hold (as dumped), in their order, each taken once.
        std::unordered_map<std::string, std::deque<std::string>> Reusable;
    };
    std::string Render(const nlohmann::ordered_json& value, std::size_t depth, Layout& layout) const;

    std::string _text;
    std::string _unit;    // one level of indent
    std::string _newline; // "\n", or "\r\n" for a file written so
};

} // namespace switchback_level
