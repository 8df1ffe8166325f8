// English beside the string table, for the texts the core itself puts into words in either
// language: the headlines of failures. The window's texts are translated through Qt.
#pragma once

#include "res/strings.h"

// The English text with that number, or null for a number this table lacks.
const char* LoadEnglishStr(int id);

// Every row, for the check that the window's translation says the same.
const StringResource* EnglishHeadlinesBegin();
const StringResource* EnglishHeadlinesEnd();
