/*
 * Implements the program's file system on the local disk through std::filesystem, together with
 * the case-insensitive wildcard matching that file listings use. Names and patterns are decoded
 * from UTF-8 and case-folded into code points with ICU, then compared by Match. ListFiles keeps a
 * folder's regular files that pass MatchesPattern and sorts them on their folded form. Copies go
 * to CopyFileSafely, and failures become FileError through Fail, while the existence queries
 * swallow their errors and answer false. The concrete class sits in an unnamed namespace, so
 * MakeLocalFileSystem is the only way to get one.
 */
#include "platform/files/FileSystem.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <system_error>

namespace kavorin::files {

namespace fs = std::filesystem;

namespace {

// Code points of a UTF-8 text under simple case folding (one code point for one, as file
// names compare).
std::u32string Folded(std::string_view text) {
    std::u32string result;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        // U8_NEXT gives a negative c for a malformed byte sequence; it becomes U+FFFD, so a bad
        // name still compares, though two different bad sequences then compare equal.
        U8_NEXT(bytes, i, length, c);
        result.push_back(
            static_cast<char32_t>(c < 0 ? 0xFFFD : u_foldCase(c, U_FOLD_CASE_DEFAULT)));
    }
    return result;
}

// Greedy matching: after a mismatch, the last star swallows one more name character and matching
// resumes just after it. For name "ab1" and pattern "a*1", the star is recorded at n=1, 'b' fails
// against '1', the retry sets n=2, '1' matches, and the pattern is used up, so the result is true.
bool Match(std::u32string_view name, std::u32string_view pattern) {
    // Iterative wildcard match with back-tracking to the last star.
    std::size_t n = 0, p = 0, starP = std::u32string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == U'*') {
            starP = p++;
            starN = n;
        } else if (starP != std::u32string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

class LocalFileSystem : public FileSystem {
  public:
    // A missing path or a failed status gives false rather than a throw, and is_regular_file
    // follows links, so a link to a file counts.
    bool FileExists(const fs::path& path) const override {
        std::error_code error;
        return fs::is_regular_file(path, error);
    }

    bool FolderExists(const fs::path& path) const override {
        std::error_code error;
        return fs::is_directory(path, error);
    }

    void CreateFolder(const fs::path& path) override {
        std::error_code error;
        fs::create_directories(path, error);
        if (error) Fail(error, path);
    }

    void CopyFile(const fs::path& from, const fs::path& to, const CopyGuard& guard) override {
        CopyFileSafely(from, to, guard);
    }

    void DeleteFile(const fs::path& path) override {
        std::error_code error;
        // symlink_status does not follow links, so a link (even a dangling one) passes this check
        // and the link itself is removed, not its target; a missing path gets kFileNotFound.
        if (!fs::is_regular_file(fs::symlink_status(path, error)) &&
            !fs::is_symlink(fs::symlink_status(path, error))) {
            Fail(kFileNotFound, path);
        }
        // Removing a name needs write access to the folder only; a read-only file goes too.
        fs::remove(path, error);
        if (error) Fail(error, path);
    }

    fs::path TempFolder() const override {
        std::error_code error;
        fs::path folder = fs::temp_directory_path(error);
        // When the system gives no usable temporary folder, the fixed "/tmp" is returned instead
        // of failing.
        return error ? fs::path("/tmp") : folder;
    }

    std::vector<std::string> ListFiles(const fs::path& folder,
                                       std::string_view pattern) const override {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error) Fail(error, folder);
        std::vector<std::string> names;
        for (const auto& entry : it) {
            std::error_code statusError;
            // An entry whose status cannot be read is skipped. Links to regular files are listed
            // because the check follows them.
            if (!entry.is_regular_file(statusError)) continue;
            std::string name = entry.path().filename().string();
            if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
        }
        // Folded order comes first and byte order only breaks ties, which gives a total order: "A"
        // and "b" fold to "a" and "b", so "A" comes first; "A" and "a" fold alike, so the byte
        // order puts "A" first. Both names are folded again on every comparison.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            const auto fa = Folded(a), fb = Folded(b);
            return fa != fb ? fa < fb : a < b;
        });
        return names;
    }
};

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    const std::u32string foldedName = Folded(name);
    const std::u32string foldedPattern = Folded(pattern);
    if (Match(foldedName, foldedPattern)) return true;
    // A final ".*" also matches the end of the name ("57_*.*" matches "57_1").
    const std::u32string_view view(foldedPattern);
    // This fallback runs only when the full pattern failed, and it strips only the last two code
    // points, once.
    if (view.size() >= 2 && view.substr(view.size() - 2) == U".*") {
        return Match(foldedName, view.substr(0, view.size() - 2));
    }
    return false;
}

std::unique_ptr<FileSystem> MakeLocalFileSystem() {
    return std::make_unique<LocalFileSystem>();
}

}  // namespace kavorin::files
