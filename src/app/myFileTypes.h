#pragma once

#include "files/FilePanelOptions.h"

// The program's one file type, which every file matches (trivia-set song
// lists accept drops of any file).
namespace myFileTypes {

// Creates EveryFile ("special/any", no extensions), replacing any earlier one.
void Initialize();
// nullptr before Initialize.
const FileTypeVLX* EveryFile();
void Release();

} // namespace myFileTypes
