// What a read, a save or a settings write was doing when it failed. One list for every file the
// program touches, so that a failure reads the same whichever file it concerns; the words for
// each step live with the other reasons in reasons/reason_text.cpp.
#pragma once

namespace platform {

enum class Step {
    None,
    OpenFile,        // opening a file to read it
    ReadFile,        // reading it
    ParseFile,       // the bytes read are not a PNG the core can take
    Name,            // a settings section or key is not a name the file can hold
    MakeFolder,      // creating the file's folder
    Lock,            // taking the file's lock (creating the file empty when it is missing)
    TempFile,        // creating the temporary file
    WriteNew,        // writing the new file
    StageNew,        // giving the new file beside its target the target's mode and owner
    CheckNew,        // the new file does not read back as written
    NoHeader,        // the file has no IHDR, so the texts would be lost
    ReadOnly,        // the target may not be written
    BackupIsTarget,  // the backup name leads to the target itself
    BackupIsSaved,   // the backup name leads to another file the same run saves
    Backup,          // making the backup
    Flush,           // flushing the new file to disk
    Replace,         // putting the new file in place of the target
    Rewrite,         // rewriting in place a settings file that has more than one name
    Restore,         // putting the old bytes back after a failed rewrite: the target may be damaged
    SyncFolder,      // making the renames of a folder durable
    ChangedWhileSaving,  // another program changed, replaced or removed the file during the save
    ChangedSinceRead,    // another program changed the file since its texts were read
    Locked,              // another program holds the file's lock to save it
    Attributes,          // copying the extended attributes (access lists included) to the new file
    SafetyCopy,          // copying a file with several names aside before rewriting it in place
    LookUp,              // asking for a file's status, to tell whether another program changed it
};

}  // namespace platform
