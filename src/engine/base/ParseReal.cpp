#include "engine/base/ParseReal.h"

#include <cctype>
#include <locale>
#include <sstream>
#include <string>

bool parseReal(std::string_view text, double& value) {
    if (text.empty() || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return false;
    }
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double read = 0;
    in >> read;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    value = read;
    return true;
}

bool parseReal(std::string_view text, float& value) {
    double read = 0;
    if (!parseReal(text, read)) {
        return false;
    }
    value = static_cast<float>(read);
    return true;
}
