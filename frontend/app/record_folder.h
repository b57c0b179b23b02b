// Where the record dialogs start: the install folder's user/ folder, which
// the build makes; when the install folder cannot be written (an installed
// copy), a user/ folder below the user's data location instead.
#pragma once

#include <string>

// Both folders end with '/'; the result does too. The chosen folder exists
// when it could be made.
std::string choose_record_folder(const std::string& install_folder,
                                 const std::string& user_data_folder);
