/*
 * Builds the Database page from a group of column check boxes, a play-count box and a digits-only
 * line edit, giving every widget and label an object name. Reset copies settings.Database into the
 * widgets and Write copies them back, field by field.
 */
#include "options/databasepage.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "options/optionswidgets.h"

namespace zv {

namespace {
// Creates a check box owned by `parent`, gives it `name` as its object name and appends it to
// `layout`. The caller keeps the returned pointer in a page field.
QCheckBox* Box(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}
}  // namespace

DatabasePage::DatabasePage(QWidget* parent) : OptionsPage(QStringLiteral("Database"), parent) {
    setObjectName(QStringLiteral("DatabaseOpt"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QGroupBox(QStringLiteral("Visible fields"), this);
    fields->setObjectName(QStringLiteral("VisibleFields"));
    auto* f = new QVBoxLayout(fields);
    ShowTime = Box(fields, f, "ShowTime", QStringLiteral("Time"));
    ShowAlbum = Box(fields, f, "ShowAlbum", QStringLiteral("Album"));
    ShowComment = Box(fields, f, "ShowComment", QStringLiteral("Comment"));
    ShowYear = Box(fields, f, "ShowYear", QStringLiteral("Year"));
    ShowID = Box(fields, f, "ShowID", QStringLiteral("ID"));
    ShowPlTimes = Box(fields, f, "ShowPlTimes", QStringLiteral("Played times"));
    // The doubled ampersand shows one literal '&' instead of marking a shortcut key.
    ShowInOutro = Box(fields, f, "ShowInOutro", QStringLiteral("Intro && Outro"));
    layout->addWidget(fields);
    // This box sits outside the group box, directly in the page's own layout.
    CountPlTimes = Box(this, layout, "CountPlTimes", QStringLiteral("Count times played"));
    auto* wheel = new QFormLayout;
    WheelScroll = new QLineEdit(QStringLiteral("0"), this);
    WheelScroll->setObjectName(QStringLiteral("WheelScroll"));
    // Together with the digits-only validator, typed input stays within 0 to 9999.
    WheelScroll->setMaxLength(4);
    // Digits only: anything else typed is dropped.
    WheelScroll->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), WheelScroll));
    wheel->addRow(QStringLiteral("Mouse wheel scrolls (rows, 0 = a page)"), WheelScroll);
    wheel->labelForField(WheelScroll)->setObjectName(QStringLiteral("MouseWheel"));
    layout->addLayout(wheel);
    layout->addStretch();
}

void DatabasePage::Reset(const Settings& settings) {
    const DatabaseSettings& d = settings.Database;
    // SetCheck here and CheckValue in Write handle the same eight boxes in pairs. A box left out
    // of either one would not carry its setting both ways.
    SetCheck(ShowTime, d.ShowTime);
    SetCheck(ShowAlbum, d.ShowAlbum);
    SetCheck(ShowComment, d.ShowComment);
    SetCheck(ShowYear, d.ShowYear);
    SetCheck(ShowID, d.ShowID);
    SetCheck(ShowPlTimes, d.ShowPlTimes);
    SetCheck(ShowInOutro, d.ShowInOutro);
    SetCheck(CountPlTimes, d.CountPlTimes);
    // Written as plain decimal digits, the same form the validator accepts and Write reads back
    // with toInt.
    WheelScroll->setText(QString::number(d.WheelScroll));
}

void DatabasePage::Write(Settings& settings) const {
    DatabaseSettings& d = settings.Database;
    d.ShowTime = CheckValue(ShowTime);
    d.ShowAlbum = CheckValue(ShowAlbum);
    d.ShowComment = CheckValue(ShowComment);
    d.ShowYear = CheckValue(ShowYear);
    d.ShowID = CheckValue(ShowID);
    d.ShowPlTimes = CheckValue(ShowPlTimes);
    d.ShowInOutro = CheckValue(ShowInOutro);
    d.CountPlTimes = CheckValue(CountPlTimes);
    // An empty field is 0: a whole page per wheel step.
    d.WheelScroll = WheelScroll->text().toInt();
}

}  // namespace zv
