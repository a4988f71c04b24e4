/*
 * Holds a set of controls of one type T under one name, each with its own index, and funnels their
 * events into one handler per event that also gets the element's index. The constructor makes each
 * element with consecutive indexes starting at firstIndex and then calls Wire on it. Wire
 * overwrites the element's own event handlers with lambdas that call the array's handler of the
 * same name. Code that later sets an element's own Click directly replaces that lambda for that
 * element. The lambdas capture this; copying is deleted and no move is declared, so that pointer
 * stays the array's own.
 */
#pragma once
// A control array: controls of one kind under one name, told apart by index. The events of the
// array receive the index of the element that raised them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace kavorin::forms {

template <class T>
class ControlArray {
  public:
    // Elements firstIndex .. firstIndex + count - 1.
    ControlArray(Form& owner, std::string name, int count, int firstIndex = 0)
        : first_(firstIndex) {
        items_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int index = firstIndex + i;
            // T must take (owner, name, index), as the control constructors do; each element gets
            // the same name and its own index.
            items_.push_back(std::make_unique<T>(owner, name, index));
            Wire(*items_.back(), index);
        }
    }
    ControlArray(const ControlArray&) = delete;
    ControlArray& operator=(const ControlArray&) = delete;

    // The argument is a control-array index, not a position: with firstIndex 1, element 3 is
    // items_[2]. at() throws std::out_of_range past the end, and also below first_, because the
    // negative difference turns into a huge size_t.
    T& operator[](int index) { return *items_.at(static_cast<std::size_t>(index - first_)); }
    const T& operator[](int index) const {
        return *items_.at(static_cast<std::size_t>(index - first_));
    }
    T& operator()(int index) { return (*this)[index]; }
    int Count() const { return static_cast<int>(items_.size()); }
    int LBound() const { return first_; }
    // For an empty array UBound is first_ - 1, one below LBound.
    int UBound() const { return first_ + Count() - 1; }

    // Dereferences twice, so a range-for over the array yields T& rather than the owning
    // unique_ptr.
    struct Iter {
        typename std::vector<std::unique_ptr<T>>::iterator it;
        T& operator*() const { return **it; }
        Iter& operator++() {
            ++it;
            return *this;
        }
        bool operator!=(const Iter& o) const { return it != o.it; }
    };
    Iter begin() { return {items_.begin()}; }
    Iter end() { return {items_.end()}; }

    std::function<void(int index)> Click;
    std::function<void(int index)> DblClick;
    std::function<void(int index)> GotFocus;
    std::function<void(int index)> LostFocus;
    std::function<void(int index)> Change;
    std::function<void(int index, int& keyAscii)> KeyPress;
    std::function<void(int index, int& keyCode, int shift)> KeyDown;
    std::function<void(int index, int& keyCode, int shift)> KeyUp;
    std::function<void(int index)> OnTimer;

  private:
    // Each lambda tests the array's handler when the event fires, so a handler assigned after
    // construction is still reached.
    void Wire(T& c, int index) {
        c.Click = [this, index] {
            if (Click) Click(index);
        };
        c.DblClick = [this, index] {
            if (DblClick) DblClick(index);
        };
        c.GotFocus = [this, index] {
            if (GotFocus) GotFocus(index);
        };
        c.LostFocus = [this, index] {
            if (LostFocus) LostFocus(index);
        };
        c.KeyPress = [this, index](int& k) {
            if (KeyPress) KeyPress(index, k);
        };
        c.KeyDown = [this, index](int& k, int s) {
            if (KeyDown) KeyDown(index, k, s);
        };
        c.KeyUp = [this, index](int& k, int s) {
            if (KeyUp) KeyUp(index, k, s);
        };
        // The C++20 requires expression leaves out Change and OnTimer for element types that have
        // no such member.
        if constexpr (requires { c.Change; }) {
            c.Change = [this, index] {
                if (Change) Change(index);
            };
        }
        if constexpr (requires { c.OnTimer; }) {
            c.OnTimer = [this, index] {
                if (OnTimer) OnTimer(index);
            };
        }
    }
    int first_;
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace kavorin::forms
