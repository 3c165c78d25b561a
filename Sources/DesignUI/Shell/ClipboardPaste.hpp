#pragma once

namespace zentik {

class EditorSession;
class TerminalPasteTarget;

// Imports what the clipboard holds (a file, then image data, then text) into the session, or, while the
// terminal tab is shown with a tab open, types the clipboard's text into that terminal. Failures are dropped.
void pasteClipboard(EditorSession& session, TerminalPasteTarget* terminalPasteTarget);

} // namespace zentik
