/*
 * Shows the user's name in an editable line and returns the text as UTF-8, untrimmed and
 * unchecked, so an empty name comes back empty.
 */
#include "frontend/dialogs/option_page_user.h"

#include <QFormLayout>
#include <QLineEdit>

#include "frontend/ui/texts.h"

COptionPageUser::COptionPageUser(const UserPageValues& values, QWidget* parent)
    : QWidget(parent), name_(new QLineEdit(QString::fromStdString(values.user_name), this)) {
  name_->setEnabled(true);
  auto* layout = new QFormLayout(this);
  layout->addRow(kUserName, name_);
}

UserPageValues COptionPageUser::Values() const { return {name_->text().toStdString()}; }
