#include "content/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace content {

DataFileError::DataFileError(const std::string& file, const std::string& field, const std::string& what)
    : std::runtime_error(fmt::format("{}: {}: {}", file, field.empty() ? "(file)" : field, what)),
      file_(file),
      field_(field) {}

namespace {

// Builds the document like json::parse, but refuses a key that comes twice
// in one object (json::parse keeps the last one silently) and names the line
// and the field of a value it cannot take, such as a number no double holds.
class StrictBuilder : public nlohmann::json_sax<json> {
public:
    static constexpr int kNumberOverflow = 406;  // the parser's id for a number no double holds

    StrictBuilder(std::string_view text, const std::string& file) : text_(text), file_(file) {}
    json take() { return std::move(root_); }

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(std::move(v)); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        Open& top = open_.back();
        if (!top.keys.insert(k).second) throw DataFileError(file_, childPath(k), "comes twice in one object");
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        const std::string_view before = text_.substr(0, std::min(position, text_.size()));
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        if (e.id == kNumberOverflow && !open_.empty())
            throw DataFileError(file_, childPath(key_), fmt::format("is {}, beyond any number (line {})", token, line));
        // Its own text starts with the kind of error and the place, which the line says better.
        std::string what = e.what();
        if (const auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        throw DataFileError(file_, "", fmt::format("is not JSON: line {}: {}", line, what));
    }

private:
    struct Open {
        json* value;
        std::string path;
        std::set<std::string> keys;
    };

    // The path the next value takes in the innermost open object or list.
    std::string childPath(const std::string& key) const {
        const Open& top = open_.back();
        if (top.value->is_array()) return fmt::format("{}[{}]", top.path, top.value->size());
        return top.path.empty() ? key : top.path + "." + key;
    }
    json* place(json&& v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        json& top = *open_.back().value;
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        return &(top[key_] = std::move(v));
    }
    bool put(json&& v) {
        place(std::move(v));
        return true;
    }
    bool open(json&& container) {
        if (open_.size() >= kMaxDataFileDepth)
            throw DataFileError(file_, childPath(key_), fmt::format("nests deeper than {} levels", kMaxDataFileDepth));
        std::string path = open_.empty() ? std::string() : childPath(key_);
        open_.push_back({place(std::move(container)), std::move(path), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    const std::string& file_;
    json root_;
    std::vector<Open> open_;  // only the innermost is ever added to, so the pointers stay valid
    std::string key_;
};


// The whole file, when it is a regular file (after links) of at most
// kMaxDataFileBytes. Opened without blocking, so a FIFO in its place is
// refused instead of waiting for a writer; judged on the opened file, so
// nothing can be swapped in between the look and the read.
std::string readRegularFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw DataFileError(name, "", fmt::format("cannot be read: {}", std::strerror(errno)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw DataFileError(name, "", fmt::format("cannot be read: {}", std::strerror(errno)));
    if (!S_ISREG(info.st_mode)) throw DataFileError(name, "", "is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxDataFileBytes)
        throw DataFileError(name, "", fmt::format("is {} bytes, more than {}", info.st_size, kMaxDataFileBytes));
    // Read one byte past the cap, in case the file grew since fstat.
    std::string text(kMaxDataFileBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw DataFileError(name, "", fmt::format("cannot be read: {}", std::strerror(errno)));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > kMaxDataFileBytes) throw DataFileError(name, "", fmt::format("is more than {} bytes", kMaxDataFileBytes));
    text.resize(got);
    return text;
}


}  // namespace

json parseJson(std::string_view text, const std::string& file) {
    return readGuarded(file, [&] {
        if (text.size() > kMaxDataFileBytes)
            throw DataFileError(file, "", fmt::format("is {} bytes, more than {}", text.size(), kMaxDataFileBytes));
        StrictBuilder builder(text, file);
        json::sax_parse(text, &builder);
        return builder.take();
    });
}

std::string readDataFile(const std::filesystem::path& path) {
    return readGuarded(path.string(), [&] { return readRegularFile(path); });
}

}  // namespace content
