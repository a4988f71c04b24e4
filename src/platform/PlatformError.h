#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace kavorin {

// A failure as the program reports it: a number and a description, shown by the failure
// messages after "Hata No" and "Açıklama : ".
struct Failure {
    int number = 0;
    std::string description;

    bool operator==(const Failure&) const = default;
};

// Base of the errors thrown by the platform services (printing, Excel, files).
class PlatformError : public std::runtime_error {
  public:
    PlatformError(int number, std::string description)
        : std::runtime_error(description), failure_{number, std::move(description)} {}
    explicit PlatformError(Failure failure)
        : PlatformError(failure.number, std::move(failure.description)) {}

    int Number() const { return failure_.number; }
    const std::string& Description() const { return failure_.description; }
    const Failure& AsFailure() const { return failure_; }

  private:
    Failure failure_;
};

}  // namespace kavorin
