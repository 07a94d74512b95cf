/*
 * Small stateless helpers: literal search and replacement, pattern work handed on to Regex, and
 * access to an object's direct children.
 */
#include "hero/TextTools.h"

#include "engine/scene/Object.h"
#include "engine/text/Regex.h"

bool plaintext::contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

void plaintext::replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so replacing "a" by "aa" in "aba" gives "aabaa"
    // and ends.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

std::string TextTools::get(std::string_view text, std::string_view pattern, int groupIndex) {
    return Regex::group(text, pattern, groupIndex);
}

std::string TextTools::set(std::string_view text, std::string_view pattern, int startPosition,
                           std::string_view replacement) {
    return Regex::replaceFirst(text, pattern, startPosition, replacement);
}

std::string TextTools::space(int count, std::string_view item) {
    if (count <= 0) {
        return "";
    }
    std::string result;
    // Reserves the full length up front, so the appends below need no reallocation.
    result.reserve(item.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        result += item;
    }
    return result;
}

std::vector<Object*> TextTools::children(Object& object) {
    // A snapshot of borrowed pointers in child order: the object still owns its children, and a
    // pointer is good only while its child lives.
    std::vector<Object*> childs;
    childs.reserve(object.children().size());
    for (const auto& child : object.children()) {
        childs.push_back(child.get());
    }
    return childs;
}

Object* TextTools::lastChild(Object& object) {
    return object.children().empty() ? nullptr : object.children().back().get();
}
