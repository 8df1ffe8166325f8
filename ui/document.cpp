#include "ui/document.h"

#include <utility>

#include "data/save_path.h"

Outcome Document::Load(const std::string& path) {
    CQuillet document;
    Outcome why;
    document.LoadPNG(path, why);
    if (!why.Ok()) return why;
    loaded_ = std::move(document);
    path_ = path;
    return why;
}

void Document::Close() {
    loaded_ = CQuillet();
    path_.clear();
}

Outcome Document::Save(const std::string& target, const SlotChanges& changes,
                       bool makeBackup) const {
    const TextRecords records = MakeRecords(loaded_.Texts, changes);
    return SaveEditedTexts({path_, loaded_.LoadedFrom}, target, records, makeBackup);
}
