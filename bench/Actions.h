#pragma once
// The workshop's actions, as the staff do them on the screens: each one the user's move (a click,
// a few letters typed and the pause after them, a list opened) up to what the screen then shows,
// through the screens' own classes, so that whatever a screen sends is what is timed.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Terms.h"

namespace kavorin::bench {

class WorkshopProgram;

// What an action must stay within, at a million records.
struct Aim {
    double ms = 0;              // its time through the layer (0: none)
    double rawRatio = 0;        // the layer within this many times the raw engine (0: none)
    bool sameAt3M = false;      // the time holds at three million records too (else twice it there)
    bool perStatement = false;  // on a server, a millisecond more for each statement it sends
    double serverRatio = 0;     // on a server, within this many times its own time (0: rawRatio)

    double RatioOn(bool onServer) const {
        return onServer && serverRatio > 0 ? serverRatio : rawRatio;
    }
};

// One action; several when it differs only in the term typed (a search box), which are shown
// as one line: the worst term's time and the median of all.
struct Action {
    std::string what;
    Aim aim;
    std::function<void()> setUp;   // once before its runs (a screen opened), untimed
    std::function<void()> before;  // before each run (a box emptied), untimed
    std::vector<std::pair<std::string, std::function<void()>>> runs;  // term -> the timed move
    std::function<void()> after;                                      // after each run, untimed
    std::function<void()> tearDown;  // once after its runs, untimed
    // A line of memory rather than time: the heap its one move leaves in use, in megabytes, and
    // what one of the rows it keeps costs (this gives the number of rows, after the move).
    std::function<long()> heldRows;
};

// The data the actions are aimed at, read from it once.
struct Facts {
    long long newestOpen = 0;   // the newest record in the workshop
    long long old = 0;          // a delivered record of the first year
    std::string dealer;         // a dealer of many records
    std::string busiestDealer;  // the dealer of the most records
    std::vector<std::string> names, dealers, models, serials, tracking, cargo, idNumbers, mobiles,
        phones, partCodes, partNames, drawers;  // samples of each box's column
};
Facts ReadFacts(WorkshopProgram& program);

// The actions of each part of the program, in the order of the table.
std::vector<Action> MainAndListActions(WorkshopProgram& program, const Facts& facts);
std::vector<Action> SearchActions(WorkshopProgram& program, const Facts& facts);
std::vector<Action> ReportActions(WorkshopProgram& program, const Facts& facts);
std::vector<Action> SmsListActions(WorkshopProgram& program, const Facts& facts);
std::vector<Action> RecordActions(WorkshopProgram& program, const Facts& facts);

// An action of one timed move.
Action One(std::string what, Aim aim, std::function<void()> move);

// The actions of a search box: its short terms as one line, then the rare and the absent term
// each on a line of its own, its punctuation and wildcards as one line, its absent short terms as
// one, and each of its patterns on a line of its own (`label` names the box).
void AddTermActions(std::vector<Action>& into, const std::string& label, const Terms& terms,
                    Aim aim, const std::function<void()>& setUp,
                    const std::function<void()>& before,
                    const std::function<void(const std::string& term)>& move,
                    const std::function<void()>& tearDown);

}  // namespace kavorin::bench
