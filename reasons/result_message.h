// Which message of the string table a result code picks, when loading and when saving. The
// window shows it in its message box, quillet-cli before the English gloss.
#pragma once

// The number of the string table's failure message for a result (34 for any unknown one).
int MessageIdForResult(int code);

// The same for a failed save: 32 for rcNoMemory, 33 for rcIOError, 34 for any other.
int MessageIdForSaveResult(int code);
