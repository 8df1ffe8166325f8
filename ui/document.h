// The window's document, with no widgets: the path of the open file and what was loaded from it
// (its texts, its summary line and the file it was then). Load and save go through the core's
// loader, its edit API and the one save path that quillet-cli uses too, so the two front ends
// never disagree about a file.
#pragma once

#include <string>

#include "data/cquillet.h"
#include "data/outcome.h"
#include "data/text_edit.h"

class Document {
  public:
    // Loads `path`; on success it becomes the open file, on failure nothing changes.
    Outcome Load(const std::string& path);
    // Leaves no file open.
    void Close();
    // Writes the loaded texts with `changes` into `target` (the open file or another name). Every
    // other chunk, and each text nobody edited, comes from the open file as it is on disk now: the
    // core refuses the save once another program has changed it since it was loaded.
    Outcome Save(const std::string& target, const SlotChanges& changes, bool makeBackup) const;

    // The open file's path as given (its exact bytes), or empty when none is open.
    const std::string& Path() const { return path_; }
    bool IsOpen() const { return !path_.empty(); }
    // What the last successful load read: the ten texts, the summary line, the other text chunks
    // of the managed keywords and the file's status then.
    const CQuillet& Loaded() const { return loaded_; }

  private:
    std::string path_;
    CQuillet loaded_;
};
