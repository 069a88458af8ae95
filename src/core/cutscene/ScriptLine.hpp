#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core::cutscene {

// The text side of script lines: their substitutions, their words and the cues they define.
class ScriptLine {
public:
    // The value of a variable as text.
    using VariableLookup = std::function<std::string(std::string_view name)>;

    ScriptLine() = delete;

    // The words between single spaces, as views into the line: two spaces give an empty word, and so do
    // a leading and a trailing space. An empty line is one empty word.
    static void split(std::string_view line, std::vector<std::string_view>& words);

    // The line with its substitutions made into `out`: first every "var(NAME)" becomes the variable's
    // value, then every "random(A, B, ...)" one of its options, picked uniformly and trimmed. Each kind
    // goes from the last occurrence to the first, so a "random(" nested inside another is resolved
    // first and its result becomes an option of the outer one. Text that a substitution inserted is
    // never scanned for further occurrences, so a value that contains "var(" can't make the line grow
    // without end; an occurrence with no ")" after it is left as it is.
    static void substitute(std::string_view line, const VariableLookup& variables, std::string& out);

    // The cue a line defines as the script is loaded: the word after a first word that is exactly "cue",
    // or after exactly "set" "cue". None for any other line.
    static std::optional<std::string_view> cueDefinedBy(std::string_view line);
};

} // namespace core::cutscene
