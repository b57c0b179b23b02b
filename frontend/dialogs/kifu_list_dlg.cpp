#include "frontend/dialogs/kifu_list_dlg.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <new>

#include "frontend/images/fitted_text.h"
#include "frontend/ui/texts.h"
#include "platform/message_box.h"

namespace {
constexpr int kFontPixels = 14;
}

// The sink's list control over the list widget. Changes made by the program
// do not count as the user's choice, so they run with the signals blocked.
class CKifuListDlg::WidgetControl final : public ListControl {
 public:
  explicit WidgetControl(QListWidget& list) : list_(list) {}

  bool Append(std::string_view text) override {
    const int before = list_.count();
    try {
      const QSignalBlocker quiet(list_);
      list_.addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    } catch (const std::bad_alloc&) {
      return false;
    }
    return list_.count() == before + 1;
  }
  void RemoveAt(int index) override {
    const QSignalBlocker quiet(list_);
    delete list_.takeItem(index);
  }
  void RemoveAll() override {
    const QSignalBlocker quiet(list_);
    list_.clear();
  }
  std::optional<std::string> TextAt(int index) const override {
    const QListWidgetItem* item = list_.item(index);
    if (!item) return std::nullopt;
    return item->text().toStdString();
  }
  void SelectAt(int index) override {
    const QSignalBlocker quiet(list_);
    if (index < 0) {
      list_.setCurrentRow(-1);
      list_.clearSelection();
    } else {
      list_.setCurrentRow(index);
      list_.scrollToItem(list_.item(index));
    }
  }

 private:
  QListWidget& list_;
};

CKifuListDlg::CKifuListDlg(QWidget* main_window)
    : QDialog(main_window, Qt::Tool),
      list_(new QListWidget(this)),
      control_(std::make_unique<WidgetControl>(*list_)),
      sink_(*control_, [] { show_exclamation(kRecordLineFailed); }) {
  setWindowTitle(kRecordWindowCaption);
  setModal(false);
  setFont(GothicFont(kFontPixels, false, false));
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The user's choice is a change of the selection (a new current row alone,
  // which the list sets by itself when lines come in, is none).
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (!selected.empty()) OnSelectionChanged(list_->row(selected.front()));
  });
}

CKifuListDlg::~CKifuListDlg() = default;

void CKifuListDlg::OnSelectionChanged(int row) {
  if (sink_.Contains(row) && callback_) callback_(row);
}

void CKifuListDlg::SetSelectionCallback(SelectionCallback callback) {
  callback_ = std::move(callback);
}

void CKifuListDlg::Show() { show(); }
void CKifuListDlg::Hide() { hide(); }
bool CKifuListDlg::IsVisible() const { return isVisible(); }

void CKifuListDlg::Place(int x, int y, int width, int height) {
  // The place and size are the window's outer ones; Qt sizes the client.
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const int extra_width = std::max(0, frame.width() - client.width());
  const int extra_height = std::max(0, frame.height() - client.height());
  move(x, y);
  resize(std::max(1, width - extra_width), std::max(1, height - extra_height));
}
