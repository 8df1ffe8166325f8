// The numbers of the string table's texts, by what each text is for.
#pragma once

enum StringId : int {
    sidAboutCaption = 5,
    sidWarningCaption = 6,
    sidConfirmCaption = 7,
    sidAskSaveTemplate = 10,
    sidAskInsertTemplate = 11,
    sidFileSaved = 12,
    sidUnsavedEdits = 20,    // first line of every discard question
    sidAskOpenDropped = 21,  // %s: the dropped file
    sidAskOpenNew = 22,
    sidAskCloseFile = 23,
    sidAskQuit = 24,
    sidNotPNG = 30,
    sidBadCRC = 31,
    sidNoMemory = 32,
    sidIOError = 33,
    sidUnknownError = 34,
    sidCannotEncode = 35,  // %s: the field, the character code page 932 cannot hold, its code point
    sidOtherTextChunk = 36,   // %s: a keyword that also stands in a zTXt or iTXt chunk
    sidTooLongToEdit = 37,    // %s: the size in bytes of a text shown read-only (the tool tip)
    sidHoldsNul = 38,         // %s: the field (or the template's field) whose text holds U+0000
    sidTemplateTooLong = 39,  // %s: the field, its size in bytes, the most a template text holds
    sidTemplateNotUtf8 = 40,  // %s: the template's field whose text is not UTF-8
    sidTemplateByte = 41,     // %s: the field, the byte that has no UTF-8 form
    sidTooLongNote = 42,      // %s: the size in bytes: the short note the field shows
    sidNotWritable = 43,      // %s: the settings file
    sidInTemplate = 44,       // %s: a field: the template's field, as message 35 and 38 name it
    sidSettingsFile = 45,     // %s: the settings file, as the details of a template's message
    sidRemoveCopyHint = 46,   // after message 36: how to remove that chunk too
    sidLooksLike = 47,        // %s: the encoding a field's text seems to be written in
    sidAskEncoding = 48,      // %s: the encoding: the question before texts are read again in it
    sidRemoveCopies = 49,     // the field's context-menu item that marks its zTXt/iTXt copies
    sidSavedNotReread = 50,   // a save that was written but could not be read back
    // The menus' captions, in the order they show.
    sidMenuFile = 100,
    sidMenuOpen = 101,
    sidMenuSave = 102,
    sidMenuSaveAs = 103,
    sidMenuClose = 104,
    sidMenuSaveTemplate = 105,
    sidMenuExit = 106,
    sidMenuEdit = 107,
    sidMenuUndo = 108,
    sidMenuCut = 109,
    sidMenuCopy = 110,
    sidMenuPaste = 111,
    sidMenuDelete = 112,
    sidMenuSelectAll = 113,
    sidMenuTemplate = 114,
    sidMenuOptions = 115,
    sidMenuBuckUp = 116,
    sidMenuWordWrap = 117,
    sidMenuHelp = 118,
    sidMenuAbout = 119,
    sidMenuOtherTexts = 120,
    sidMenuEncoding = 121,
    sidMenuShiftJis = 122,
    sidMenuUtf8 = 123,
    sidMenuLatin1 = 124,
    // The toolbar buttons' hints.
    sidHintOpen = 130,
    sidHintSave = 131,
    sidHintSaveAs = 132,
    sidHintUndo = 133,
    sidHintCut = 134,
    sidHintCopy = 135,
    sidHintPaste = 136,
    sidHintSelectAll = 137,
    sidHintTemplate = 138,
    sidHintHelp = 139,
    // The file dialogs and the About box.
    sidOpenTitle = 150,   // the open dialog's title
    sidSaveTitle = 151,   // the save dialog's title
    sidFileFilter = 152,  // the file dialogs' filters: PNG files first, then everything
    sidAboutText = 153,   // %s: the version, its date, the home page
    // The window of other texts.
    sidOtherTextsTitle = 160,
    sidColumnRemove = 161,
    sidColumnKind = 162,
    sidColumnKeyword = 163,
    sidColumnLanguage = 164,
    sidColumnTranslated = 165,
    sidColumnCompressed = 166,
    sidCompressedYes = 167,
    sidRemoveEvery = 168,  // the button that marks every other text
    sidUndoRemoval = 169,  // the button that takes the last marking back
    sidCloseWindow = 170,
    sidTextTooLarge = 171,  // %s: the ceiling in bytes
    sidTextDamaged = 172,   // %s: why the chunk cannot be read
    sidShownAs = 173,       // %s: the encoding the text is shown in
    sidNoOtherTexts = 174,
    sidMarkedNote = 175,  // above the text of a chunk marked for removal
};
