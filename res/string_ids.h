// The numbers of the string table's texts, by what each text is for.
#pragma once

// Every text's name and number, in ascending order, once: the enum and the list of ids the
// table is checked against (res/strings.cpp) are both made from it.
#define QUILLET_STRING_IDS(X)                                                    \
    X(sidAboutCaption, 5)                                                        \
    X(sidWarningCaption, 6)                                                      \
    X(sidConfirmCaption, 7)                                                      \
    X(sidAskSaveTemplate, 10)                                                    \
    X(sidAskInsertTemplate, 11)                                                  \
    X(sidFileSaved, 12)                                                          \
    /* first line of every discard question */                                   \
    X(sidUnsavedEdits, 20)                                                       \
    /* %s: the dropped file */                                                   \
    X(sidAskOpenDropped, 21)                                                     \
    X(sidAskOpenNew, 22)                                                         \
    X(sidAskCloseFile, 23)                                                       \
    X(sidAskQuit, 24)                                                            \
    X(sidNotPNG, 30)                                                             \
    X(sidBadCRC, 31)                                                             \
    X(sidNoMemory, 32)                                                           \
    X(sidIOError, 33)                                                            \
    X(sidUnknownError, 34)                                                       \
    /* %s: the field, the character code page 932 cannot hold, its code point */ \
    X(sidCannotEncode, 35)                                                       \
    /* %s: a keyword that also stands in a zTXt or iTXt chunk */                 \
    X(sidOtherTextChunk, 36)                                                     \
    /* %s: the size in bytes of a text shown read-only (the tool tip) */         \
    X(sidTooLongToEdit, 37)                                                      \
    /* %s: the field (or the template's field) whose text holds U+0000 */        \
    X(sidHoldsNul, 38)                                                           \
    /* %s: the field, its size in bytes, the most a template text holds */       \
    X(sidTemplateTooLong, 39)                                                    \
    /* %s: the template's field whose text is not UTF-8 */                       \
    X(sidTemplateNotUtf8, 40)                                                    \
    /* %s: the field, the byte that has no UTF-8 form */                         \
    X(sidTemplateByte, 41)                                                       \
    /* %s: the size in bytes: the short note the field shows */                  \
    X(sidTooLongNote, 42)                                                        \
    /* %s: the settings file */                                                  \
    X(sidNotWritable, 43)                                                        \
    /* %s: a field: the template's field, as message 35 and 38 name it */        \
    X(sidInTemplate, 44)                                                         \
    /* %s: the settings file, as the details of a template's message */          \
    X(sidSettingsFile, 45)                                                       \
    /* after message 36: how to remove that chunk too */                         \
    X(sidRemoveCopyHint, 46)                                                     \
    /* %s: the encoding a field's text seems to be written in */                 \
    X(sidLooksLike, 47)                                                          \
    /* %s: the encoding: the question before texts are read again in it */       \
    X(sidAskEncoding, 48)                                                        \
    /* the field's context-menu item that marks its zTXt/iTXt copies */          \
    X(sidRemoveCopies, 49)                                                       \
    /* a save that was written but could not be read back */                     \
    X(sidSavedNotReread, 50)                                                     \
    /* The menus' captions, in the order they show. */                           \
    X(sidMenuFile, 100)                                                          \
    X(sidMenuOpen, 101)                                                          \
    X(sidMenuSave, 102)                                                          \
    X(sidMenuSaveAs, 103)                                                        \
    X(sidMenuClose, 104)                                                         \
    X(sidMenuSaveTemplate, 105)                                                  \
    X(sidMenuExit, 106)                                                          \
    X(sidMenuEdit, 107)                                                          \
    X(sidMenuUndo, 108)                                                          \
    X(sidMenuCut, 109)                                                           \
    X(sidMenuCopy, 110)                                                          \
    X(sidMenuPaste, 111)                                                         \
    X(sidMenuDelete, 112)                                                        \
    X(sidMenuSelectAll, 113)                                                     \
    X(sidMenuTemplate, 114)                                                      \
    X(sidMenuOptions, 115)                                                       \
    X(sidMenuBuckUp, 116)                                                        \
    X(sidMenuWordWrap, 117)                                                      \
    X(sidMenuHelp, 118)                                                          \
    X(sidMenuAbout, 119)                                                         \
    X(sidMenuOtherTexts, 120)                                                    \
    X(sidMenuEncoding, 121)                                                      \
    X(sidMenuShiftJis, 122)                                                      \
    X(sidMenuUtf8, 123)                                                          \
    X(sidMenuLatin1, 124)                                                        \
    /* The toolbar buttons' hints. */                                            \
    X(sidHintOpen, 130)                                                          \
    X(sidHintSave, 131)                                                          \
    X(sidHintSaveAs, 132)                                                        \
    X(sidHintUndo, 133)                                                          \
    X(sidHintCut, 134)                                                           \
    X(sidHintCopy, 135)                                                          \
    X(sidHintPaste, 136)                                                         \
    X(sidHintSelectAll, 137)                                                     \
    X(sidHintTemplate, 138)                                                      \
    X(sidHintHelp, 139)                                                          \
    /* The file dialogs and the About box. */                                    \
    /* the open dialog's title */                                                \
    X(sidOpenTitle, 150)                                                         \
    /* the save dialog's title */                                                \
    X(sidSaveTitle, 151)                                                         \
    /* the file dialogs' filters: PNG files first, then everything */            \
    X(sidFileFilter, 152)                                                        \
    /* %s: the version, its date, the home page */                               \
    X(sidAboutText, 153)                                                         \
    /* The window of other texts. */                                             \
    X(sidOtherTextsTitle, 160)                                                   \
    X(sidColumnRemove, 161)                                                      \
    X(sidColumnKind, 162)                                                        \
    X(sidColumnKeyword, 163)                                                     \
    X(sidColumnLanguage, 164)                                                    \
    X(sidColumnTranslated, 165)                                                  \
    X(sidColumnCompressed, 166)                                                  \
    X(sidCompressedYes, 167)                                                     \
    /* the button that marks every other text */                                 \
    X(sidRemoveEvery, 168)                                                       \
    /* the button that takes the last marking back */                            \
    X(sidUndoRemoval, 169)                                                       \
    X(sidCloseWindow, 170)                                                       \
    /* %s: the ceiling in bytes */                                               \
    X(sidTextTooLarge, 171)                                                      \
    /* %s: why the chunk cannot be read */                                       \
    X(sidTextDamaged, 172)                                                       \
    /* %s: the encoding the text is shown in */                                  \
    X(sidShownAs, 173)                                                           \
    X(sidNoOtherTexts, 174)                                                      \
    /* above the text of a chunk marked for removal */                           \
    X(sidMarkedNote, 175)                                                        \
    /* The memo's choice between Comment and Description. */                     \
    /* %s: the chosen keyword: beside the buttons */                             \
    X(sidMemoMovesNote, 200)                                                     \
    /* %s: the keyword, the chosen one, the keyword again */                     \
    X(sidMemoMoves, 201)                                                         \
    /* beside the buttons */                                                     \
    X(sidMemoRemovesNote, 202)                                                   \
    /* %s: the keyword whose text the save removes */                            \
    X(sidMemoRemoves, 203)                                                       \
    /* beside the buttons */                                                     \
    X(sidMemoRemovesBothNote, 204)                                               \
    /* the sentence of the note */                                               \
    X(sidMemoRemovesBoth, 205)                                                   \
    /* the question before Not Use drops both texts */                           \
    X(sidAskRemoveBoth, 206)                                                     \
    /* Failures named by what happened. */                                       \
    /* a save refused: another program changed the file */                       \
    X(sidChangedByOther, 207)                                                    \
    /* %s: the file's size, where the chunk cut short starts */                  \
    X(sidFileCutShort, 208)                                                      \
    /* %s: how many bytes follow the image's end, where it ends */               \
    X(sidBytesAfterEnd, 209)                                                     \
    /* %s: where the chunk starts, the chunk's name */                           \
    X(sidBadChunkCRC, 210)                                                       \
    /* %s: where the chunk starts */                                             \
    X(sidBadChunkLength, 211)                                                    \
    /* after a damaged file's headline: how to list its texts */                 \
    X(sidListReadable, 212)                                                      \
    /* The image beside the fields, and going through a folder. */               \
    X(sidMenuPreview, 213)                                                       \
    X(sidMenuNext, 214)                                                          \
    X(sidMenuPrevious, 215)                                                      \
    /* after message 20: open the next file? */                                  \
    X(sidAskOpenNext, 216)                                                       \
    /* after message 20: open the previous file? */                              \
    X(sidAskOpenPrevious, 217)                                                   \
    X(sidPreviewLoading, 218)                                                    \
    /* %s: why, as the decoder says */                                           \
    X(sidPreviewUndecodable, 219)                                                \
    /* %s: the image's width and height */                                       \
    X(sidPreviewTooLarge, 220)                                                   \
    X(sidHintNext, 221)                                                          \
    X(sidHintPrevious, 222)                                                      \
    /* Each text in its own encoding, the form the standard recommends, recoding. */ \
    X(sidMenuAutoEncoding, 223)                                                  \
    X(sidMenuStandardForm, 224)                                                  \
    X(sidMenuRecode, 225)                                                        \
    /* %s: the chunk kind (tEXt, zTXt, iTXt); %s: the encoding */                \
    X(sidReadFrom, 226)                                                          \
    /* %s: the encoding */                                                       \
    X(sidNotWhole, 227)                                                          \
    X(sidCopiesDiffer, 228)                                                      \
    X(sidRecodeNothing, 229)                                                     \
    X(sidRecodePending, 230)                                                     \
    /* What else the file holds, beside the summary: %s the names, from the file */ \
    X(sidOtherContents, 240)                                                     \
    X(sidOtherContentsMarked, 241)                                               \
    X(sidOtherContentsName, 242)                                                 \
    X(sidOtherContentsHint, 243)                                                 \
    /* Removing every metadata chunk, and what it keeps: %s chunk types */     \
    X(sidMenuRemoveMetadata, 244)                                                \
    X(sidStripKeepsUnknown, 245)                                                 \
    X(sidStripNothing, 246)                                                      \
    /* Content credentials: the question before a save that breaks them */    \
    X(sidAskCredentials, 247)                                                    \
    X(sidCredentialsRemove, 248)                                                 \
    X(sidCredentialsKeep, 249)                                                   \
    /* The list's metadata rows: %s the size in bytes */                       \
    X(sidMetadataSize, 250)                                                      \
    X(sidNotRemovable, 251)                                                      \
    X(sidTheTenRemoved, 252)                                                     \
    X(sidColumnTells, 253)                                                       \
    /* Editing and adding texts under other keywords */                         \
    X(sidEditText, 254)                                                          \
    X(sidAddText, 255)                                                           \
    X(sidEditTextTitle, 256)                                                     \
    X(sidAddTextTitle, 257)                                                      \
    X(sidEntryKeyword, 258)                                                      \
    X(sidEntryText, 259)                                                         \
    /* %s: the keyword as typed; %s: why it cannot be one */                    \
    X(sidBadKeyword, 260)                                                        \
    X(sidKeywordEmpty, 261)                                                      \
    X(sidKeywordTooLong, 262)                                                    \
    /* %s: the place of the character, counted from 1 */                        \
    X(sidKeywordNotPrintable, 263)                                               \
    X(sidKeywordSpaces, 264)                                                     \
    X(sidTenKeyword, 265)                                                        \
    /* %s: the keyword; %s: why its text cannot be written */                   \
    X(sidTextNotWritten, 266)                                                    \
    X(sidTextHoldsNul, 267)                                                      \
    X(sidTextTooLargeToWrite, 268)                                               \
    X(sidEditedNote, 269)                                                        \
    /* The viewer of other texts: the encoding shown, the stored form, the parts of */ \
    /* a generator's parameters, and the find bar. */                              \
    X(sidViewEncoding, 270)                                                      \
    X(sidViewEncodingHint, 271)                                                  \
    X(sidViewITxtEncoding, 272)                                                  \
    X(sidViewAsStored, 273)                                                      \
    X(sidViewAsStoredHint, 274)                                                  \
    X(sidPromptPart, 275)                                                        \
    X(sidNegativePromptPart, 276)                                                \
    X(sidSettingsPart, 277)                                                      \
    X(sidFindLabel, 278)                                                         \
    X(sidFindNext, 279)                                                          \
    X(sidFindPrevious, 280)                                                      \
    X(sidFindNoMatch, 281)                                                       \
    X(sidFindClose, 282)                                                         \
    /* Options, the window's language: the submenu, its choices */               \
    X(sidMenuLanguage, 290)                                                      \
    X(sidMenuJapanese, 291)                                                      \
    X(sidMenuEnglish, 292)                                                       \
    X(sidMenuDesktopLanguage, 293)                                               \
    /* after a new choice of language */                                         \
    X(sidLanguageAtRestart, 294)                                                 \
    /* %s: the place of the character in the text, counted from 1 */             \
    X(sidTextUnstorable, 320)                                                    \
    /* the image preview, as a screen reader names it */                         \
    X(sidPreviewName, 321)                                                       \
    X(sidCopyKept, 330)                                                          \
    /* after a save: %s the keyword, %s the kind of chunk it stood in */         \
    X(sidTextBecameITxt, 340)                                                    \
    /* after a save: %s the keyword, %s how many chunks it stood in */           \
    X(sidTextCopiesDropped, 341)                                                 \
    /* Add with a keyword that has a text: %s the keyword */                     \
    X(sidKeywordHasText, 342)                                                    \
    /* after a damaged file's headline where its texts are listed beside it */   \
    X(sidListedReadable, 347)                                                    \
    /* Add with a keyword the file holds in another case: %s it, %s the one typed */ \
    X(sidKeywordInAnotherCase, 348)                                              \
    /* a text of bytes no encoding reads beside other characters: %s where */      \
    X(sidTextBytesBeside, 349)

enum StringId : int {
#define QUILLET_STRING_ID(name, number) name = number,
    QUILLET_STRING_IDS(QUILLET_STRING_ID)
#undef QUILLET_STRING_ID
};

// Every id, in ascending order.
inline constexpr StringId kStringIds[] = {
#define QUILLET_STRING_ID(name, number) name,
    QUILLET_STRING_IDS(QUILLET_STRING_ID)
#undef QUILLET_STRING_ID
};
