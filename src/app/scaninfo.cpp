#include "scaninfo.h"

#include <QVBoxLayout>

TScanInfo::TScanInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("ScanInfo"));
    setWindowTitle(QStringLiteral("Scanning"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Busy with scanning:"), this);
    FileName = new QLabel(this);
    FileName->setTextFormat(Qt::PlainText);
    FileName->setFixedWidth(400);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(Label1);
    layout->addWidget(FileName);
    layout->addWidget(ProgressBar1);
}
