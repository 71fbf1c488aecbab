/*
 * Builds a small About dialog: the application's window icon at 48 by 48 pixels beside the product
 * name in a 12-point bold font, and a default OK button in the chosen language that accepts the
 * dialog.
 */
#include "pages/AboutDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/CaptionText.h"
#include "pages/ShellStyle.h"
#include "ui/UiFont.h"

namespace orvx {
namespace {}  // namespace

CAboutDlg::CAboutDlg(Language language, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ORVX-64Q"));
  setObjectName(QStringLiteral("AboutDlg"));
  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
  auto* text = new QLabel(QString::fromLatin1(kProduct), this);
  text->setFont(UiFont(12, true));
  auto* ok = new QPushButton(CaptionText(captions::kOk, language), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addSpacing(12);
  row->addWidget(text, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // The size is fixed at 320 by 120, so the layouts place the widgets inside that box and never
  // grow the dialog to fit them.
  setFixedSize(320, 120);
  ApplyDialogStyle(this);
}

}  // namespace orvx
