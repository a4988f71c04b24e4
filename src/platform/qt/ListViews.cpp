// Combo boxes and file lists.

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "platform/forms/ComboBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Types.h"
#include "platform/qt/ControlViews.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/Looks.h"

namespace kavorin::qt {
namespace {

// A combo box; the edit part of an editable one follows the model like a text box.
class ComboBoxView : public EditView {
  public:
    ComboBoxView(forms::Control& c, ViewHost& host)
        : EditView(c, host, {.dblClick = true}),
          model_(static_cast<forms::ComboBox&>(c)),
          combo_(new QComboBox(host.Client())) {
        combo_->setInsertPolicy(QComboBox::NoInsert);
        SetWidget(combo_);
        forms::ComboBox* m = &model_;
        QObject::connect(combo_, &QComboBox::activated, combo_,
                         [this, m](int i) { Run([m, i] { m->UserSelect(i); }); });
    }
    bool TakesTyping() const override { return true; }
    // F4 and Alt+Down open the list.
    bool LeavesKeyToWidget(const QKeyEvent& e) const override {
        return e.key() == Qt::Key_F4 ||
               (e.key() == Qt::Key_Down && (ShiftOf(e.modifiers()) & forms::vbAltMask));
    }
    // The model moves no caret in the edit part: the widget does, and reports it.
    bool WidgetMovesCaret(const QKeyEvent& e) const override {
        return combo_->isEditable() && IsCaretKey(e);
    }
    // The wheel does not turn the items over under the pointer.
    bool Event(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Wheel) return true;
        return EditView::Event(watched, e);
    }

  protected:
    void SetModelSelection(int start, int length) override {
        model_.SetSelStart(start);
        model_.SetSelLength(length);
    }
    EditState EditStateOf() const override {
        EditState s;
        s.hasEdit = model_.Style() != forms::ComboStyle::DropDownList;
        s.locked = model_.Locked();
        s.canCopy = s.hasEdit && model_.SelLength() > 0;
        return s;
    }
    void Apply() override {
        combo_->setEditable(model_.Style() != forms::ComboStyle::DropDownList);
        if (QLineEdit* le = combo_->lineEdit(); le && le != followed_) {
            followed_ = le;
            Host().Watch(le);
            FollowSelection(le);
            // Left with a text that an item has, the combo box would pick that item as if the
            // user had: the screen would take the focus back and put the caret before the text,
            // so that the click that left it and the next typing went into it. The screen reads
            // the typed text itself; an item is picked in the list only.
            QObject::disconnect(le, &QLineEdit::editingFinished, combo_, nullptr);
        }
        bool same = combo_->count() == model_.ListCount();
        for (int i = 0; same && i < model_.ListCount(); ++i)
            same = combo_->itemText(i) == Q(model_.List(i));
        if (!same) {
            combo_->clear();
            for (const auto& item : model_.Items()) combo_->addItem(Q(item.text));
        }
        combo_->setCurrentIndex(model_.ListIndex());
        if (QLineEdit* le = combo_->lineEdit()) {
            if (combo_->currentText() != Q(model_.Text())) combo_->setEditText(Q(model_.Text()));
            ShowSelection(le, model_.SelStart(), model_.SelLength());
        }
        SetColors(combo_, model_, true);
    }

  private:
    forms::ComboBox& model_;
    QComboBox* combo_;
    QPointer<QLineEdit> followed_;
};

class FileListBoxView : public ControlView {
  public:
    FileListBoxView(forms::Control& c, ViewHost& host)
        : ControlView(c, host),
          model_(static_cast<forms::FileListBox&>(c)),
          list_(new QListWidget(host.Client())) {
        SetWidget(list_);
        forms::FileListBox* f = &model_;
        QObject::connect(list_, &QListWidget::itemClicked, list_, [this, f](QListWidgetItem* item) {
            const int row = list_->row(item);
            Run([f, row] { f->UserSelect(row); });
        });
        QObject::connect(list_, &QListWidget::itemDoubleClicked, list_,
                         [this, f](QListWidgetItem*) {
                             Run([f] {
                                 if (f->AcceptsInput() && f->DblClick) f->DblClick();
                             });
                         });
    }

  protected:
    void Apply() override {
        bool same = list_->count() == model_.ListCount();
        for (int i = 0; same && i < model_.ListCount(); ++i)
            same = list_->item(i)->text() == Q(model_.List(i));
        if (!same) {
            list_->clear();
            for (const auto& name : model_.Files()) list_->addItem(Q(name));
        }
        list_->setCurrentRow(model_.ListIndex());
    }

  private:
    forms::FileListBox& model_;
    QListWidget* list_;
};

}  // namespace

std::unique_ptr<ControlView> MakeComboBoxView(forms::Control& c, ViewHost& host) {
    return std::make_unique<ComboBoxView>(c, host);
}

std::unique_ptr<ControlView> MakeFileListBoxView(forms::Control& c, ViewHost& host) {
    return std::make_unique<FileListBoxView>(c, host);
}

}  // namespace kavorin::qt
