// A result code together with why it happened: the step that failed, the system's error, the
// file it concerned and what was found, kept as facts. The code alone picks the message a person
// sees; the reason (reasons/reason_text.h words it) tells them whether the disk was full or the
// file read-only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/step.h"
#include "png/chunk.h"
#include "png/result_code.h"
#include "reasons/result_message.h"

using platform::Step;

// What was found, where the step alone does not say it. The words for each live in
// reasons/reason_text.cpp.
enum class Finding {
    None,
    NotRegularFile,    // the name leads to a FIFO, a device or a folder
    ChangedWhileRead,  // the file changed while it was read
    Removed,           // another program removed the file
    Replaced,          // another program put another file in its place
    ContentChanged,    // another program changed its content
    TimeChanged,       // another program changed its modification time
    ChangedAndBack,    // another program changed it during the save, and back again
    SameFileAs,        // the backup name is another name of the file `other`
    Attribute,         // the extended attribute `other` could not be copied
    Framing,           // the chunks stop filling the file: `framing` says where
    BadCRC,            // a chunk that loading tests has a wrong CRC: `crc` names it
};

struct Outcome {
    int code = rcOK;
    Step step = Step::None;
    int error = 0;     // errno of the failing call; 0 when the system reported none
    std::string path;  // the file the step acted on
    // After a failed Restore: a complete copy of the old content (or empty). After a failed
    // load: the copy a rewrite of the file that was cut short left beside it.
    std::string keptAt;
    // After a failed load that found no such copy, of a file with more than one name: its inode,
    // which names the copy a rewrite through a name in another folder would leave there.
    std::uint64_t keptElsewhereInode = 0;
    Finding found = Finding::None;
    std::string other;     // the file or attribute a finding names
    FramingFault framing;  // for Finding::Framing
    CRCFault crc;          // for Finding::BadCRC

    bool Ok() const { return code == rcOK; }
};

// The same failure with what was found.
Outcome Found(Outcome outcome, Finding found, std::string other = {});

// A failure of `step` on `path` with the system's error `error` (usually errno, taken right
// after the failing call).
Outcome Failure(int code, Step step, const std::string& path, int error = 0);

// The reason given when a file shrank or changed under a read of it (a mapping's walk, a write
// from a mapped source, the read-back check).
Outcome ChangedWhileRead(const std::string& path);
