// The record screen's open (a recent record and an old one) and save, and the intake screen's
// save of a walk-in customer's device. The saves write into the data: each run edits the same
// record, and each intake adds a record.

#include <memory>
#include <stdexcept>

#include "Actions.h"
#include "WorkshopProgram.h"
#include "intake/Form1.h"
#include "program/RecordNumber.h"
#include "program/ScreenRegistry.h"
#include "record/Form7.h"
#include "record/OpenRecordScreen.h"

namespace kavorin::bench {
namespace {

// A record opens 10 ms after the opener hands it over, as from a list.
void OpenRecord(WorkshopProgram& program, long long no) {
    if (!record::OpenRecordScreen(program.App(), program::RecordNumber(no), "13"))
        throw std::runtime_error("record " + std::to_string(no) + " did not open");
    program.Pass(5);
}

// An action that must end without a message (a refused save would be timed as done).
std::function<void()> Quietly(WorkshopProgram& program, std::function<void()> move) {
    return [&program, move = std::move(move)] {
        move();
        if (const std::string told = program.Messages(); !told.empty())
            throw std::runtime_error("the screen said: " + told);
    };
}

}  // namespace

std::vector<Action> RecordActions(WorkshopProgram& program, const Facts& facts) {
    std::vector<Action> actions;
    constexpr Aim kOpen{10, 0, false, true};
    const auto closeAll = [&program] { program.CloseScreens(); };
    const std::pair<const char*, long long> records[] = {{"a recent one", facts.newestOpen},
                                                         {"an old one", facts.old}};
    for (const auto& record : records) {
        const long long no = record.second;
        Action open = One(std::string("record screen (Form7): open ") + record.first, kOpen,
                          [&program, no] { OpenRecord(program, no); });
        open.after = closeAll;
        actions.push_back(std::move(open));
    }

    auto edit = std::make_shared<int>(0);
    Action save = One("record screen: save", {100}, Quietly(program, [&program] {
                          Click(program.Loaded<record::Form7>().Command1);
                          program.App().ProcessPending();
                      }));
    save.before = [&program, edit, no = facts.newestOpen] {
        program.CloseScreens();
        OpenRecord(program, no);
        record::Form7& f = program.Loaded<record::Form7>();
        f.Text17.SetText("K" + std::to_string(++*edit));
        program.Messages();
    };
    save.tearDown = closeAll;
    actions.push_back(std::move(save));

    Action intake =
        One("intake screen (Form1): save a new record", {100}, Quietly(program, [&program] {
                Click(program.App().Screen<intake::Form1>().Command1);
                program.App().ProcessPending();
            }));
    intake.before = [&program, edit] {
        program.CloseScreens();
        auto& f1 = program.App().Screen<intake::Form1>();
        f1.Show();
        program.Pass(100);
        f1.Text2.SetText("AYŞE KAYA");
        f1.Text33.SetText("0532 111 22 33");
        f1.Combo4.SetText("TELEVİZYON");
        f1.Combo3.SetText("ARÇELİK");
        f1.Combo2.SetText("32X100");
        f1.Text1.SetText("SN" + std::to_string(++*edit));
        f1.Text8.SetText("GÖRÜNTÜ YOK");
        program.Messages();
    };
    intake.after = closeAll;
    actions.push_back(std::move(intake));
    return actions;
}

}  // namespace kavorin::bench
