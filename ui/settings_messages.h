// What the window says when the settings file refuses a template's text.
#pragma once

#include <QString>

struct TemplateProblem;

// What is wrong with a template's text, naming its field. `saving`: Save as Template refused the
// text; else Insert Template did.
QString TemplateProblemText(const TemplateProblem& problem, bool saving);
