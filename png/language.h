// The languages a reason can be told in: English for the command line, Japanese for the window.
#pragma once

enum class Language { English, Japanese };
