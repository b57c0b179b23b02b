// Opening and saving records and saving the current position, with the file
// dialogs and the messages of a refused or failed file.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "frontend/doc/kvs2_doc.h"
#include "frontend/ui/texts.h"
#include "model/records/record_files.h"
#include "model/records/record_format.h"
#include "model/taikyoku.h"
#include "platform/message_box.h"

namespace {

constexpr int kModeMask = 0xF;
constexpr int kFlagSuspended = 0x40;

// Modes 0 and 1 are accepted whatever the higher bits hold, but 3 only when no other bit is set:
// 0x41 passes, 0x43 does not.
bool may_open_records(int mode) {
  const int nibble = mode & kModeMask;
  return nibble == 0 || nibble == 1 || mode == 3;
}

std::string file_name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why a save with a good extension failed, in the user's words.
std::string save_failure_reason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return kTextSaveReasonDenied;
    case ENOSPC:
    case EDQUOT:
      return kTextSaveReasonNoSpace;
    case ENOENT:
    case ENOTDIR:
      return kTextSaveReasonNoFolder;
    default: {
      char text[256];
      // An error of 0 would be described as success, so EIO stands in for it.
      std::snprintf(text, sizeof text, kTextSaveReasonOtherFormat, std::strerror(error ? error : EIO));
      return text;
    }
  }
}

// The error of a save that left errno unset: the target or its folder may
// not be written.
int probe_save_error(const std::string& path) {
  if (access(path.c_str(), F_OK) == 0) return access(path.c_str(), W_OK) == 0 ? EIO : EACCES;
  const size_t slash = path.rfind('/');
  // The slash is kept so that a file in the root, such as "/x.kif", gives "/" and not an empty
  // folder name.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  if (access(folder.c_str(), F_OK) != 0) return ENOENT;
  return access(folder.c_str(), W_OK) == 0 ? EIO : EACCES;
}

}  // namespace

std::string CKVS2Doc::Filters() const {
  // Without a place to remember the format, the KIF filters come first.
  const bool csa_first = services_.last_record_format && *services_.last_record_format != 0;
  return csa_first ? kTextFiltersCsaFirst : kTextFiltersKifFirst;
}

// Callers start with format at -1; a value outside 0 to 2 leaves the remembered format alone.
void CKVS2Doc::NoteFormat(int format) {
  if (format >= 0 && format <= 2 && services_.last_record_format) *services_.last_record_format = format;
}

// Changes only the document's path and title; the game keeps its own path, which callers set with
// game_.SetPath.
void CKVS2Doc::SetPathName(const std::string& path) {
  path_name_ = path;
  title_ = file_name_of(path);
}

void CKVS2Doc::ClearPathAndTitle() {
  game_.SetPath("");
  path_name_.clear();
  title_ = kTextUntitled;
  modified_ = false;
}

void CKVS2Doc::OnFileOpen() {
  if (!services_.files) return;
  FileDialogRequest request;
  request.folder = services_.record_folder;
  request.filters = Filters() + kTextFiltersOpenTail;
  const std::optional<std::string> path = services_.files->AskOpenPath(request);
  if (!path) return;
  // A modified record is offered for saving before another replaces it.
  if (may_open_records(game_.mode) && !SaveModified()) return;
  // In a mode that may not open records the save question above is skipped, and the refusal with
  // its message comes from this call.
  OnOpenDocument(*path);
}

int CKVS2Doc::OnOpenDocument(const std::string& path) {
  if (!may_open_records(game_.mode)) {
    show_exclamation(kTextOpenOnlyBrowsing);
    return 0;
  }
  int format = -1;
  // A failed load returns before the document's path, title, folder or modified flag is touched.
  if (!LoadFile(game_, path, format)) {
    show_exclamation(kTextOpenUnsupported);
    return 0;
  }
  NoteFormat(format);
  const std::string folder = record_folder_of(path);
  // An empty result keeps the previous folder for the next file dialog.
  if (!folder.empty()) services_.record_folder = folder;
  // Clears this one bit and keeps the rest: 0x41 becomes 0x01.
  game_.mode &= ~kFlagSuspended;
  SetPathName(path);
  modified_ = false;
  game_.SetPath(path);
  // Comes last, so the views redraw with the new path and title already in place.
  UpdateAllViews(kHintAll);
  return 1;
}

int CKVS2Doc::OnFileSave() { return SaveWithDialog(false); }

void CKVS2Doc::OnSavePosition() { SaveWithDialog(true); }

// Shared by both save commands. Saving a position suggests no file name and leaves the path,
// title, folder and modified flag alone, since the record itself has not been saved.
int CKVS2Doc::SaveWithDialog(bool position_only) {
  if (!services_.files) return 0;
  FileDialogRequest request;
  request.folder = services_.record_folder;
  if (!position_only) request.initial_name = file_name_of(game_.path);
  request.filters = Filters();
  const std::optional<std::string> path = services_.files->AskSavePath(request);
  if (!path) return 0;
  if (!position_only) return OnSaveDocument(*path);
  if (!RecordFormatForSaving(*path)) {
    show_exclamation(kTextSaveBadExtension);
    return 0;
  }
  int format = -1;
  // Successful calls do not reset errno, so it is cleared here: a nonzero value afterwards comes
  // from this save, and 0 tells ShowSaveFailure to probe the path.
  errno = 0;
  if (!SaveFile(game_, *path, 1, format)) {
    ShowSaveFailure(*path, errno);
    return 0;
  }
  NoteFormat(format);
  return 1;
}

int CKVS2Doc::OnSaveDocument(const std::string& path) {
  // The extension decides whether a format exists, so it is checked before anything is written.
  if (!RecordFormatForSaving(path)) {
    show_exclamation(kTextSaveBadExtension);
    return 0;
  }
  int format = -1;
  errno = 0;
  if (!SaveFile(game_, path, 0, format)) {
    ShowSaveFailure(path, errno);
    return 0;
  }
  NoteFormat(format);
  const std::string folder = record_folder_of(path);
  if (!folder.empty()) services_.record_folder = folder;
  // Reached only after a successful save, so a failed one leaves the record marked as modified
  // under its old name.
  SetPathName(path);
  modified_ = false;
  game_.SetPath(path);
  return 1;
}

void CKVS2Doc::ShowSaveFailure(const std::string& path, int error) const {
  if (error == 0) error = probe_save_error(path);
  const std::string reason = save_failure_reason(error);
  // Path and reason can be of any length, so the buffer is sized from them, with 256 bytes for the
  // format's fixed text. The count from snprintf then trims the unused end, and a negative count
  // gives an empty message.
  std::string text(path.size() + reason.size() + 256, '\0');
  const int n = std::snprintf(text.data(), text.size(), kTextSaveFailedFormat, path.c_str(), reason.c_str());
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  show_exclamation(text);
}
