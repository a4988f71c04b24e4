#pragma once
// The window of one screen: a widget per control, placed by its twips, synchronised with the
// model on demand, and the user's actions handed to the model.

#include <QWidget>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/forms/Form.h"

class QMenuBar;
class QAction;
class QLineEdit;
class QMenu;

namespace kavorin::qt {

class QtFrontend;
class ClientArea;

class FormWindow : public QWidget {
  public:
    FormWindow(QtFrontend& frontend, forms::Form& form);
    ~FormWindow() override;

    forms::Form* form() const { return form_; }
    // The screen goes away: forget it (the window is deleted later).
    void Detach();
    // Model to widgets.
    void Sync();
    QWidget* WidgetOf(const forms::Control& c) const;
    QWidget* Client() const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    struct View {
        forms::Control* control = nullptr;
        QWidget* widget = nullptr;
        std::uint64_t revision = 0;
    };
    void Build();
    QWidget* Create(forms::Control& c);
    void Wire(View& v);
    void Apply(View& v);
    void ApplyWindow();
    void BuildMenus();
    void SyncMenus();
    void SyncFocus();
    void TellPosition();
    bool HandleKey(forms::Control& c, QKeyEvent* e);
    // The selection of a line edit (a text box's or the edit part of a combo box) follows into
    // the model.
    void FollowSelection(QLineEdit* e, forms::Control* c);
    // The context menu of an entry field: cut, copy and paste through the model, select all.
    void ShowEditMenu(forms::Control* c, QWidget* w, const QPoint& pos);
    QMenu* MakeEditMenu(forms::Control* c, QWidget* w);
    View* ViewOfWidget(QObject* o);

    QtFrontend& fe_;
    forms::Form* form_;
    ClientArea* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    std::vector<View> views_;
    std::map<QObject*, std::size_t> byWidget_;
    std::map<const forms::Control*, QAction*> actions_;
    std::uint64_t formRevision_ = 0;
    const forms::Control* syncedFocus_ = nullptr;
    bool syncing_ = false;
    bool shownOnce_ = false;
    // The model's Left and Top (twips) the window was last placed at.
    QPoint placed_{-1, -1};
};

}  // namespace kavorin::qt
