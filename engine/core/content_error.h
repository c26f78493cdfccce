#pragma once
// A content file (scene, template, settings) that cannot be used. The message names the place:
// the file, the object path and the field, so whoever edits content can fix it at once.
#include <stdexcept>
#include <string>

namespace cw {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cw
