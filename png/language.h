// The languages a text for people can be told in: Japanese, the program's own, and English.
#pragma once

enum class Language { English, Japanese };
