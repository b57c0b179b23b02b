// The user page of the settings sheet: the user's name.
#pragma once

#include <QWidget>

#include "frontend/dialogs/sheet_values.h"

class QLineEdit;

class COptionPageUser final : public QWidget {
 public:
  explicit COptionPageUser(const UserPageValues& values, QWidget* parent = nullptr);

  UserPageValues Values() const;
  QLineEdit* Name() const { return name_; }

 private:
  QLineEdit* name_;
};
