#pragma once
// The telephone boxes of a screen while its save writes them: the numbers are stored as plain
// digits (CleanNumber), and a save that does not go through gives the user the boxes back as
// they were typed.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kavorin::forms {
class TextBox;
}

namespace kavorin::common {

class StoredNumbers {
  public:
    // Puts each box's number as it is stored into the box.
    explicit StoredNumbers(std::initializer_list<forms::TextBox*> boxes);
    // Gives the boxes back as typed, unless the save went through.
    ~StoredNumbers();
    StoredNumbers(const StoredNumbers&) = delete;
    StoredNumbers& operator=(const StoredNumbers&) = delete;

    // The save went through: the boxes keep the stored numbers.
    void Keep() { typed_.clear(); }

  private:
    std::vector<std::pair<forms::TextBox*, std::string>> typed_;
};

}  // namespace kavorin::common
