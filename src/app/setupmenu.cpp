/*
 * Builds the main window's set-up menu and segue menu, stores every action it creates in the
 * form's fields, and wires each one to a TForm1 slot or to a lambda that calls into the form.
 * Build must run before Popup, because Popup opens form.SetupMenu and places it by form.Setup.
 * Both menus have the form as their parent, so the form owns them.
 */
#include "app/setupmenu.h"

#include <QAction>
#include <QMenu>

#include "app/mainform.h"

namespace zv {

void SetupMenu::Build(TForm1& form) {
    form.SetupMenu = new QMenu(&form);
    QMenu* menu = form.SetupMenu;
    menu->setObjectName(QStringLiteral("SetupMenu"));
    form.CtrlDatabase = menu->addAction(QStringLiteral("Database"), &form, &TForm1::EditDatabaseClick);
    form.CtrlDatabase->setObjectName(QStringLiteral("CtrlDatabase"));
    form.CtrlOptions = menu->addAction(QStringLiteral("Options"), &form, &TForm1::CtrlOptionsClick);
    form.CtrlOptions->setObjectName(QStringLiteral("CtrlOptions"));
    form.Openbeheer = menu->addAction(QStringLiteral("Open control"), &form, &TForm1::OpenbeheerClick);
    form.Openbeheer->setObjectName(QStringLiteral("Openbeheer"));
    form.N1 = menu->addSeparator();
    // The management functions start closed.
    form.Management = new ManagementEntries(form.Openbeheer, form.N1, &form);
    form.Management->AddEntry(form.CtrlDatabase);
    form.Management->AddEntry(form.CtrlOptions);
    QMenu* colours = menu->addMenu(QStringLiteral("Screencolor"));
    colours->setObjectName(QStringLiteral("WindowColor"));
    colours->addAction(QStringLiteral("Windows"))->setObjectName(QStringLiteral("Windows"));
    colours->addAction(QStringLiteral("Black"))->setObjectName(QStringLiteral("BlackColor"));
    menu->addSeparator();
    form.UseCueDJing = menu->addAction(QStringLiteral("Use cue for DJ'ing"));
    form.UseCueDJing->setObjectName(QStringLiteral("UseCueDJing"));
    form.UseCueDJing->setCheckable(true);
    // The initial check comes before the connect below, so setting it does not fire toggled and
    // does not call SetCueRowShown at start.
    form.UseCueDJing->setChecked(form.deckSettings_.CueVisible());
    // With the form as context object, the connection ends when the form is destroyed, so the
    // captured reference is never used after that.
    QObject::connect(form.UseCueDJing, &QAction::toggled, &form,
                     [&form](bool on) { form.Decks().SetCueRowShown(on); });
    menu->addSeparator();
    form.Information = menu->addAction(QStringLiteral("Information"), &form, &TForm1::InformationClick);
    form.Information->setObjectName(QStringLiteral("Information"));

    form.Segue = new QMenu(&form);
    form.Segue->setObjectName(QStringLiteral("Segue"));
    // Fourteen items, 2 to 15 seconds, each with its number of seconds as its data.
    for (int n = 2; n <= 15; ++n) {
        QAction* item = form.Segue->addAction(QString::number(n) + QStringLiteral(" seconds"));
        item->setData(n);  // the item's tag
        // n is captured by value, so each item passes its own number to SegueClick.
        QObject::connect(item, &QAction::triggered, &form, [&form, n] { form.SegueClick(n); });
    }
}

void SetupMenu::Popup(TForm1& form) {
    // Beside the button, wherever the decks have put it.
    const QPushButton* setup = form.Setup;
    // popup takes screen coordinates: the point 6 px past the button's right edge and 8 px below
    // its top, mapped from the button to the screen.
    form.SetupMenu->popup(setup->mapToGlobal(QPoint(setup->width() + 6, 8)));
}

}  // namespace zv
