#pragma once
// The one error of the game's data files: which file, which field, what is
// wrong. Its text is "file: field: what" ("(file)" for the file as a whole).

#include <stdexcept>
#include <string>

namespace content {

class DataFileError : public std::runtime_error {
public:
    DataFileError(const std::string& file, const std::string& field, const std::string& what);
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

}  // namespace content
