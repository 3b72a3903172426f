#include "content/DataFile.h"

#include <fstream>
#include <sstream>

namespace content {

DataFileError::DataFileError(const std::string& file, const std::string& field, const std::string& what)
    : std::runtime_error(fmt::format("{}: {}: {}", file, field.empty() ? "(file)" : field, what)),
      file_(file),
      field_(field) {}

json parseJson(std::string_view text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // syntax, and numbers no float can hold
        throw DataFileError(file, "", fmt::format("is not JSON: {}", e.what()));
    }
}

std::string readDataFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataFileError(path.string(), "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace content
