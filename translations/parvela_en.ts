<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>AirLines</name>
    <message>
        <source>

The airlines read before the error are in the list. Before the list is saved, the unreadable file will be kept as &quot;%1&quot;.</source>
        <translation>

The airlines read before the error are in the list. Before the list is saved, the unreadable file will be kept as &quot;%1&quot;.</translation>
    </message>
    <message>
        <source> The airlines read before that line are used.</source>
        <translation> The airlines read before that line are used.</translation>
    </message>
    <message>
        <source>The airline list was not saved: the file &quot;%1&quot;, which could not be read when the program started, could not be kept as &quot;%2&quot;.</source>
        <translation>The airline list was not saved: the file &quot;%1&quot;, which could not be read when the program started, could not be kept as &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>AplNas</name>
    <message>
        <source>The setting %1=%2 in &quot;%3&quot; is out of range: it must be a whole number from %4 to %5. Correct it in the options dialog.</source>
        <translation>The setting %1=%2 in &quot;%3&quot; is out of range: it must be a whole number from %4 to %5. Correct it in the options dialog.</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>LabelData</name>
    <message>
        <source>The piece number %1 does not fit into the barcode. Piece numbers must be between 0 and %2: check &quot;Numbers start with&quot; and &quot;Number of labels&quot;.</source>
        <translation>The piece number %1 does not fit into the barcode. Piece numbers must be between 0 and %2: check &quot;Numbers start with&quot; and &quot;Number of labels&quot;.</translation>
    </message>
</context>
<context>
    <name>LabelInputCheck</name>
    <message>
        <source>The air waybill number is not complete: type all 11 digits (000-0000-0000).</source>
        <translation>The air waybill number is not complete: type all 11 digits (000-0000-0000).</translation>
    </message>
    <message>
        <source>The check digit of %1 should be %2.</source>
        <translation>The check digit of %1 should be %2.</translation>
    </message>
    <message>
        <source>The airline prefix %1 is not in the airline list: the labels would show &quot;%2&quot; as the airline.</source>
        <translation>The airline prefix %1 is not in the airline list: the labels would show &quot;%2&quot; as the airline.</translation>
    </message>
    <message>
        <source>The destination is empty.</source>
        <translation>The destination is empty.</translation>
    </message>
    <message>
        <source>The total number of pieces &quot;%1&quot; is not a whole number of at least 1.</source>
        <translation>The total number of pieces &quot;%1&quot; is not a whole number of at least 1.</translation>
    </message>
    <message>
        <source>The number of labels must be at least 1.</source>
        <translation>The number of labels must be at least 1.</translation>
    </message>
    <message>
        <source>The first label position must be 1 to 4 (1 top left, 2 top right, 3 bottom left, 4 bottom right).</source>
        <translation>The first label position must be 1 to 4 (1 top left, 2 top right, 3 bottom left, 4 bottom right).</translation>
    </message>
</context>
<context>
    <name>LabelSheetGeometry</name>
    <message>
        <source>left margin</source>
        <translation>left margin</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>top margin</translation>
    </message>
    <message>
        <source>horizontal spacing</source>
        <translation>horizontal spacing</translation>
    </message>
    <message>
        <source>vertical spacing</source>
        <translation>vertical spacing</translation>
    </message>
    <message>
        <source>, where the printer cannot print</source>
        <translation>, where the printer cannot print</translation>
    </message>
    <message>
        <source>the %1 reach %2 mm beyond the sheet&apos;s %3 edge</source>
        <translation>the %1 reach %2 mm beyond the sheet&apos;s %3 edge</translation>
    </message>
    <message>
        <source>the %1 come within %2 mm of the sheet&apos;s %3 edge%4 (%5 mm)</source>
        <translation>the %1 come within %2 mm of the sheet&apos;s %3 edge%4 (%5 mm)</translation>
    </message>
    <message>
        <source>the bottom row would end %1 mm below the sheet, so it would go onto the next sheet</source>
        <translation>the bottom row would end %1 mm below the sheet, so it would go onto the next sheet</translation>
    </message>
    <message>
        <source>the two rows of labels overlap by %1 mm</source>
        <translation>the two rows of labels overlap by %1 mm</translation>
    </message>
    <message>
        <source>the two columns of labels overlap by %1 mm</source>
        <translation>the two columns of labels overlap by %1 mm</translation>
    </message>
    <message>
        <source>left-hand labels</source>
        <translation>left-hand labels</translation>
    </message>
    <message>
        <source>left</source>
        <translation>left</translation>
    </message>
    <message>
        <source>top labels</source>
        <translation>top labels</translation>
    </message>
    <message>
        <source>top</source>
        <translation>top</translation>
    </message>
    <message>
        <source>right-hand labels</source>
        <translation>right-hand labels</translation>
    </message>
    <message>
        <source>right</source>
        <translation>right</translation>
    </message>
    <message>
        <source>bottom labels</source>
        <translation>bottom labels</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>bottom</translation>
    </message>
    <message>
        <source>Four labels do not fit on one sheet: %1.</source>
        <translation>Four labels do not fit on one sheet: %1.</translation>
    </message>
    <message>
        <source>Four labels do not fit on one sheet of the printer &quot;%1&quot;: %2.</source>
        <translation>Four labels do not fit on one sheet of the printer &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>the largest %1 that fits is %2 %3</source>
        <translation>the largest %1 that fits is %2 %3</translation>
    </message>
    <message>
        <source>the smallest %1 that fits is %2 %3</source>
        <translation>the smallest %1 that fits is %2 %3</translation>
    </message>
    <message>
        <source> No single margin or spacing makes them fit.</source>
        <translation> No single margin or spacing makes them fit.</translation>
    </message>
    <message>
        <source>; or </source>
        <translation>; or </translation>
    </message>
</context>
<context>
    <name>MessageBoxQX</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Cancel the action</source>
        <translation>Cancel the action</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>ParvelaSpol</name>
    <message>
        <source>An error occurred in AppOnException!</source>
        <translation>An error occurred in AppOnException!</translation>
    </message>
</context>
<context>
    <name>PieceList</name>
    <message>
        <source>Say which pieces to print, for example &quot;7&quot;, &quot;3-5, 9&quot; or &quot;all&quot;.</source>
        <translation>Say which pieces to print, for example &quot;7&quot;, &quot;3-5, 9&quot; or &quot;all&quot;.</translation>
    </message>
    <message>
        <source>This entry printed no labels, so there is nothing to reprint.</source>
        <translation>This entry printed no labels, so there is nothing to reprint.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a piece number or a range of them (such as 3-5).</source>
        <translation>&quot;%1&quot; is not a piece number or a range of them (such as 3-5).</translation>
    </message>
    <message>
        <source>The range %1 runs backwards; write it as %2-%3.</source>
        <translation>The range %1 runs backwards; write it as %2-%3.</translation>
    </message>
    <message>
        <source>Piece %1 was not printed in this entry (its pieces: %2).</source>
        <translation>Piece %1 was not printed in this entry (its pieces: %2).</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>All pictures (%1)</source>
        <translation>All pictures (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded: %2.</source>
        <translation>The picture &quot;%1&quot; cannot be loaded: %2.</translation>
    </message>
</context>
<context>
    <name>SysUtilsQX</name>
    <message>
        <source>An unexpected exception occurred on your computer.<byte value="xd"/>
If you want to help solve the problem, use the function for sending your error message for analysis.<byte value="xd"/>
</source>
        <translation>An unexpected exception occurred on your computer.<byte value="xd"/>
If you want to help solve the problem, use the function for sending your error message for analysis.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TCupsPrintJob</name>
    <message>
        <source>no answer from the print server</source>
        <translation>no answer from the print server</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the print job &quot;%2&quot;: %3.</source>
        <translation>The printer &quot;%1&quot; did not take the print job &quot;%2&quot;: %3.</translation>
    </message>
    <message>
        <source>the print server cannot be reached (%1)</source>
        <translation>the print server cannot be reached (%1)</translation>
    </message>
    <message>
        <source>the print server has no such printer</source>
        <translation>the print server has no such printer</translation>
    </message>
    <message>
        <source>the printer is not accepting jobs</source>
        <translation>the printer is not accepting jobs</translation>
    </message>
    <message>
        <source>the printer is stopped</source>
        <translation>the printer is stopped</translation>
    </message>
    <message>
        <source>the document could not be sent (%1)</source>
        <translation>the document could not be sent (%1)</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>held</source>
        <translation>held</translation>
    </message>
    <message>
        <source>printing</source>
        <translation>printing</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>canceled</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>aborted</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>completed</translation>
    </message>
    <message>
        <source>unknown to the print server</source>
        <translation>unknown to the print server</translation>
    </message>
    <message>
        <source>out of paper</source>
        <translation>out of paper</translation>
    </message>
    <message>
        <source>paper needed</source>
        <translation>paper needed</translation>
    </message>
    <message>
        <source>paper jam</source>
        <translation>paper jam</translation>
    </message>
    <message>
        <source>door open</source>
        <translation>door open</translation>
    </message>
    <message>
        <source>cover open</source>
        <translation>cover open</translation>
    </message>
    <message>
        <source>printer offline</source>
        <translation>printer offline</translation>
    </message>
    <message>
        <source>printer stopped</source>
        <translation>printer stopped</translation>
    </message>
    <message>
        <source>out of toner</source>
        <translation>out of toner</translation>
    </message>
    <message>
        <source>out of ink or ribbon</source>
        <translation>out of ink or ribbon</translation>
    </message>
    <message>
        <source>cannot reach the printer</source>
        <translation>cannot reach the printer</translation>
    </message>
    <message>
        <source>printer switched off</source>
        <translation>printer switched off</translation>
    </message>
    <message>
        <source>canceled by a user</source>
        <translation>canceled by a user</translation>
    </message>
    <message>
        <source>canceled by the operator</source>
        <translation>canceled by the operator</translation>
    </message>
    <message>
        <source>aborted by the print server</source>
        <translation>aborted by the print server</translation>
    </message>
    <message>
        <source>job stopped</source>
        <translation>job stopped</translation>
    </message>
    <message>
        <source>document not understood</source>
        <translation>document not understood</translation>
    </message>
    <message>
        <source>the document could not be read (%1)</source>
        <translation>the document could not be read (%1)</translation>
    </message>
</context>
<context>
    <name>TDBNavigatorQX</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Do you really want to delete this item?</source>
        <translation>Do you really want to delete this item?</translation>
    </message>
    <message>
        <source>First record</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>Previous record</source>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Next record</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Edit record</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Save record</source>
        <translation>Save record</translation>
    </message>
    <message>
        <source>Cancel record changes</source>
        <translation>Cancel record changes</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Refresh data</translation>
    </message>
    <message>
        <source>First</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
</context>
<context>
    <name>TInputPanelQX</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TJvMemoryData</name>
    <message>
        <source>Field &apos;%1&apos; must have a value</source>
        <translation>Field &apos;%1&apos; must have a value</translation>
    </message>
</context>
<context>
    <name>TLabelPrintRun</name>
    <message>
        <source>The printer &quot;%1&quot; is not installed. Installed printers: %2.</source>
        <translation>The printer &quot;%1&quot; is not installed. Installed printers: %2.</translation>
    </message>
    <message>
        <source>The labels were printed, but the next start position (%1) could not be stored:<byte value="xd"/>
%2</source>
        <translation>The labels were printed, but the next start position (%1) could not be stored:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The start position stays at %1: it was changed after this print.</source>
        <translation>The start position stays at %1: it was changed after this print.</translation>
    </message>
    <message>
        <source>The start position could not be set back to %1: %2</source>
        <translation>The start position could not be set back to %1: %2</translation>
    </message>
    <message>
        <source>The start position was set back to %1.</source>
        <translation>The start position was set back to %1.</translation>
    </message>
    <message>
        <source>Logo file not found.<byte value="xd"/>
</source>
        <translation>Logo file not found.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TPrintJobFollower</name>
    <message>
        <source>%1 sent to %2 (job %3)</source>
        <translation>%1 sent to %2 (job %3)</translation>
    </message>
    <message>
        <source>Print job %1 (%2) on %3</source>
        <translation>Print job %1 (%2) on %3</translation>
    </message>
    <message>
        <source> is not printing (%1)</source>
        <translation> is not printing (%1)</translation>
    </message>
    <message>
        <source> is no longer known to the print server; check whether the labels were printed.</source>
        <translation> is no longer known to the print server; check whether the labels were printed.</translation>
    </message>
    <message>
        <source> was %1</source>
        <translation> was %1</translation>
    </message>
</context>
<context>
    <name>TPrintJournal</name>
    <message>
        <source>opened</source>
        <translation>opened</translation>
    </message>
    <message>
        <source>its folder &quot;%1&quot; cannot be created</source>
        <translation>its folder &quot;%1&quot; cannot be created</translation>
    </message>
    <message>
        <source>the SQLite driver of Qt is not installed (libqt6sql6-sqlite)</source>
        <translation>the SQLite driver of Qt is not installed (libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>The print journal &quot;%1&quot; cannot be %2: %3.</source>
        <translation>The print journal &quot;%1&quot; cannot be %2: %3.</translation>
    </message>
    <message>
        <source>read</source>
        <translation>read</translation>
    </message>
    <message>
        <source>used</source>
        <translation>used</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program (layout %1, this program knows up to %2)</source>
        <translation>it was written by a newer version of the program (layout %1, this program knows up to %2)</translation>
    </message>
    <message>
        <source>written</source>
        <translation>written</translation>
    </message>
    <message>
        <source>brought up to date</source>
        <translation>brought up to date</translation>
    </message>
</context>
<context>
    <name>TSpoolFile</name>
    <message>
        <source>No print document can be made in the folder &quot;%1&quot;: %2</source>
        <translation>No print document can be made in the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>The print document could not be written to the folder &quot;%1&quot;: %2</source>
        <translation>The print document could not be written to the folder &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TToolBarCustomizeDialog</name>
    <message>
        <source>Customize Toolbar</source>
        <translation>Customize Toolbar</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Move &amp;Down</translation>
    </message>
    <message>
        <source>Add &amp;Separator</source>
        <translation>Add &amp;Separator</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>R&amp;eset</translation>
    </message>
    <message>
        <source>(separator)</source>
        <translation>(separator)</translation>
    </message>
</context>
<context>
    <name>TextFileIO</name>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>Cannot open file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation>Cannot read file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TfAbout</name>
    <message>
        <source>About Parvela</source>
        <translation>About Parvela</translation>
    </message>
    <message>
        <source>Parvela</source>
        <translation>Parvela</translation>
    </message>
    <message>
        <source>Piece labels for air cargo.</source>
        <translation>Piece labels for air cargo.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TfCisAirLines</name>
    <message>
        <source>Air lines</source>
        <translation>Air lines</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TfExceptDlgParvela</name>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Send a bugreport via e-mail</source>
        <translation>Send a bugreport via e-mail</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Show or hide more information</source>
        <translation>Show or hide more information</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>The application encountered a problem. Please click &apos;Send&apos; to send a bug report to the software vendor. Your personal data will not be sent.</source>
        <translation>The application encountered a problem. Please click &apos;Send&apos; to send a bug report to the software vendor. Your personal data will not be sent.</translation>
    </message>
    <message>
        <source>The bug report could not be handed to your e-mail client: %1. The report is on the clipboard.</source>
        <translation>The bug report could not be handed to your e-mail client: %1. The report is on the clipboard.</translation>
    </message>
</context>
<context>
    <name>TfExceptDlgQX</name>
    <message>
        <source>Exception</source>
        <translation>Exception</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A problem occurred on your computer while the program was running. If you want to help solve it, please send the following report for further analysis and we will contact you.</source>
        <translation>A problem occurred on your computer while the program was running. If you want to help solve it, please send the following report for further analysis and we will contact you.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>TfHlFormParvela</name>
    <message>
        <source>Parvela</source>
        <translation>Parvela</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Airline:</source>
        <translation>Airline:</translation>
    </message>
    <message>
        <source>&lt;--&gt;</source>
        <translation>&lt;--&gt;</translation>
    </message>
    <message>
        <source>Air Waybill No.</source>
        <translation>Air Waybill No.</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destination:</translation>
    </message>
    <message>
        <source>Total Number of Pieces:</source>
        <translation>Total Number of Pieces:</translation>
    </message>
    <message>
        <source>House Air Waybill No.</source>
        <translation>House Air Waybill No.</translation>
    </message>
    <message>
        <source>Number of labels:</source>
        <translation>Number of labels:</translation>
    </message>
    <message>
        <source>Numbers start with:</source>
        <translation>Numbers start with:</translation>
    </message>
    <message>
        <source>First label position:</source>
        <translation>First label position:</translation>
    </message>
    <message>
        <source>If printing 4 labels per page, this determines where the priniting should start. 
1=top left, 2=top right, 3=bottom left, 4=bottom right</source>
        <translation>If printing 4 labels per page, this determines where the priniting should start. 
1=top left, 2=top right, 3=bottom left, 4=bottom right</translation>
    </message>
    <message>
        <source>If printing 4 labels per page, this determines where the priniting should start. </source>
        <translation>If printing 4 labels per page, this determines where the priniting should start. </translation>
    </message>
    <message>
        <source>Print (F5)</source>
        <translation>Print (F5)</translation>
    </message>
    <message>
        <source>1 label</source>
        <translation>1 label</translation>
    </message>
    <message>
        <source>%1 labels</source>
        <translation>%1 labels</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%1 for %2</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Print	F5</source>
        <translation>&amp;Print	F5</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Print &amp;journal</source>
        <translation>Print &amp;journal</translation>
    </message>
    <message>
        <source>E&amp;xit application</source>
        <translation>E&amp;xit application</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <source>&amp;Airlines</source>
        <translation>&amp;Airlines</translation>
    </message>
    <message>
        <source>&amp;Design report	Shift+F5</source>
        <translation>&amp;Design report	Shift+F5</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>The printer %1 is not installed. Print to the default printer %2?</source>
        <translation>The printer %1 is not installed. Print to the default printer %2?</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read: %2<byte value="xd"/>
Parvela starts with the default settings.</source>
        <translation>The settings file &quot;%1&quot; cannot be read: %2<byte value="xd"/>
Parvela starts with the default settings.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print anyway</source>
        <translation>Print anyway</translation>
    </message>
    <message>
        <source>The print server reports the job %1.</source>
        <translation>The print server reports the job %1.</translation>
    </message>
    <message>
        <source>Print journal</source>
        <translation>Print journal</translation>
    </message>
    <message>
        <source>

Printing goes on; runs are not written to the journal until it can be written again.</source>
        <translation>

Printing goes on; runs are not written to the journal until it can be written again.</translation>
    </message>
</context>
<context>
    <name>TfInputChyba</name>
    <message>
        <source>Send a bugreport</source>
        <translation>Send a bugreport</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Enter the description of the bug and the steps to reproduce it.</source>
        <translation>Enter the description of the bug and the steps to reproduce it.</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Severity</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>After pressing OK, an e-mail for will be generated and inserted into your e-mail <byte value="xd"/>
client. After that, you need to send it by pressing &quot;Send&quot; button in you e-mail<byte value="xd"/>
client.</source>
        <translation>After pressing OK, an e-mail for will be generated and inserted into your e-mail <byte value="xd"/>
client. After that, you need to send it by pressing &quot;Send&quot; button in you e-mail<byte value="xd"/>
client.</translation>
    </message>
    <message>
        <source>Trivial - just a miny problem, like a typo</source>
        <translation>Trivial - just a miny problem, like a typo</translation>
    </message>
    <message>
        <source>Minor - this bug causes some trouble, but does not prevent from using the software</source>
        <translation>Minor - this bug causes some trouble, but does not prevent from using the software</translation>
    </message>
    <message>
        <source>Major - an important bug that severely affect the program functioning</source>
        <translation>Major - an important bug that severely affect the program functioning</translation>
    </message>
    <message>
        <source>Critical - the software can not be used at all</source>
        <translation>Critical - the software can not be used at all</translation>
    </message>
</context>
<context>
    <name>TfNas</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>Print setup</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Labels per page</source>
        <translation>Labels per page</translation>
    </message>
    <message>
        <source>1 label</source>
        <translation>1 label</translation>
    </message>
    <message>
        <source>4 labels</source>
        <translation>4 labels</translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation>Printer setup</translation>
    </message>
    <message>
        <source>Printer language:</source>
        <translation>Printer language:</translation>
    </message>
    <message>
        <source>Printer driver</source>
        <translation>Printer driver</translation>
    </message>
    <message>
        <source>ZPL (thermal label printer)</source>
        <translation>ZPL (thermal label printer)</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>203 dpi</source>
        <translation>203 dpi</translation>
    </message>
    <message>
        <source>300 dpi</source>
        <translation>300 dpi</translation>
    </message>
    <message>
        <source>600 dpi</source>
        <translation>600 dpi</translation>
    </message>
    <message>
        <source>Offset X [mm]:</source>
        <translation>Offset X [mm]:</translation>
    </message>
    <message>
        <source>Offset Y [mm]:</source>
        <translation>Offset Y [mm]:</translation>
    </message>
    <message>
        <source>Print alignment label</source>
        <translation>Print alignment label</translation>
    </message>
    <message>
        <source>Label setup</source>
        <translation>Label setup</translation>
    </message>
    <message>
        <source>Position first label</source>
        <translation>Position first label</translation>
    </message>
    <message>
        <source>A.</source>
        <translation>A.</translation>
    </message>
    <message>
        <source>Left margin [mm]:</source>
        <translation>Left margin [mm]:</translation>
    </message>
    <message>
        <source>B.</source>
        <translation>B.</translation>
    </message>
    <message>
        <source>Top margin [mm]:</source>
        <translation>Top margin [mm]:</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>C.</source>
        <translation>C.</translation>
    </message>
    <message>
        <source>Horiz. spacing [px]:</source>
        <translation>Horiz. spacing [px]:</translation>
    </message>
    <message>
        <source>D.</source>
        <translation>D.</translation>
    </message>
    <message>
        <source>Vert. spacing [px]:</source>
        <translation>Vert. spacing [px]:</translation>
    </message>
    <message>
        <source>Airline</source>
        <translation>Airline</translation>
    </message>
    <message>
        <source>AWB no. .....</source>
        <translation>AWB no. .....</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>Bottom of label</source>
        <translation>Bottom of label</translation>
    </message>
    <message>
        <source>Print text</source>
        <translation>Print text</translation>
    </message>
    <message>
        <source>Print Logo</source>
        <translation>Print Logo</translation>
    </message>
    <message>
        <source>&lt;--&gt;</source>
        <translation>&lt;--&gt;</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfPopupCalculatorQX</name>
    <message>
        <source>Calculator</source>
        <translation>Calculator</translation>
    </message>
    <message>
        <source>Ctrl+Enter - Insert result</source>
        <translation>Ctrl+Enter - Insert result</translation>
    </message>
</context>
<context>
    <name>TfPrintJournal</name>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Air waybill</source>
        <translation>Air waybill</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Pieces printed</source>
        <translation>Pieces printed</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>House AWB</source>
        <translation>House AWB</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Reprint of</source>
        <translation>Reprint of</translation>
    </message>
    <message>
        <source>%1, job %2</source>
        <translation>%1, job %2</translation>
    </message>
    <message>
        <source>Print journal</source>
        <translation>Print journal</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <source>air waybill, house air waybill or destination</source>
        <translation>air waybill, house air waybill or destination</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;From</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;To</translation>
    </message>
    <message>
        <source>&amp;Reprint…</source>
        <translation>&amp;Reprint…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>four per sheet, from %1</source>
        <translation>four per sheet, from %1</translation>
    </message>
    <message>
        <source>one per page</source>
        <translation>one per page</translation>
    </message>
    <message>
        <source>The newest %1 entries; search to find older ones.</source>
        <translation>The newest %1 entries; search to find older ones.</translation>
    </message>
    <message>
        <source>No entries.</source>
        <translation>No entries.</translation>
    </message>
    <message>
        <source>%1 entries.</source>
        <translation>%1 entries.</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>accepted</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>completed</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>aborted</translation>
    </message>
</context>
<context>
    <name>TfProgressBarFormQX</name>
    <message>
        <source>Please wait</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>In progress</translation>
    </message>
</context>
<context>
    <name>TfReprintPieces</name>
    <message>
        <source>Reprint</source>
        <translation>Reprint</translation>
    </message>
    <message>
        <source>Entry %1: air waybill %2, %3, pieces printed %4 of %5.</source>
        <translation>Entry %1: air waybill %2, %3, pieces printed %4 of %5.</translation>
    </message>
    <message>
        <source>&amp;Pieces to reprint (for example 7, 3-5, 9 or all):</source>
        <translation>&amp;Pieces to reprint (for example 7, 3-5, 9 or all):</translation>
    </message>
    <message>
        <source>P&amp;rinter:</source>
        <translation>P&amp;rinter:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>UserDlg</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>dbUtilsQX</name>
    <message>
        <source>&apos;%1&apos; is not a valid value for field &apos;%2&apos; (expected %3)</source>
        <translation>&apos;%1&apos; is not a valid value for field &apos;%2&apos; (expected %3)</translation>
    </message>
    <message>
        <source>The record has %1 values but the field-name line names only %2 fields</source>
        <translation>The record has %1 values but the field-name line names only %2 fields</translation>
    </message>
</context>
<context>
    <name>frxResources</name>
    <message>
        <source>Page setup</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Save the report template</source>
        <translation>Save the report template</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>Save the report template under another name</source>
        <translation>Save the report template under another name</translation>
    </message>
    <message>
        <source>Page setup...</source>
        <translation>Page setup...</translation>
    </message>
    <message>
        <source>Paper size, orientation and margins</source>
        <translation>Paper size, orientation and margins</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Prepare the report with the current data and preview it</source>
        <translation>Prepare the report with the current data and preview it</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Close the designer</source>
        <translation>Close the designer</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Undo the last change</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Redo the change undone last</source>
        <translation>Redo the change undone last</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Move the selected object to the clipboard</source>
        <translation>Move the selected object to the clipboard</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Copy the selected object to the clipboard</source>
        <translation>Copy the selected object to the clipboard</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Insert the object from the clipboard</source>
        <translation>Insert the object from the clipboard</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Delete the selected object</source>
        <translation>Delete the selected object</translation>
    </message>
    <message>
        <source>Select next object</source>
        <translation>Select next object</translation>
    </message>
    <message>
        <source>Select the next object (Tab)</source>
        <translation>Select the next object (Tab)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Insert a text object: click on the page where it goes</source>
        <translation>Insert a text object: click on the page where it goes</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Insert a picture: click on the page where it goes</source>
        <translation>Insert a picture: click on the page where it goes</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode</translation>
    </message>
    <message>
        <source>Insert a barcode: click on the page where it goes</source>
        <translation>Insert a barcode: click on the page where it goes</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Insert a line: click on the page where it goes</source>
        <translation>Insert a line: click on the page where it goes</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Insert a rectangle or ellipse: click on the page</source>
        <translation>Insert a rectangle or ellipse: click on the page</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Show grid</translation>
    </message>
    <message>
        <source>Show the 1 mm grid</source>
        <translation>Show the 1 mm grid</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Snap to grid</translation>
    </message>
    <message>
        <source>Move and size objects in whole grid steps</source>
        <translation>Move and size objects in whole grid steps</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Make the page larger</source>
        <translation>Make the page larger</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Make the page smaller</source>
        <translation>Make the page smaller</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Drag a field onto a band to show it there</source>
        <translation>Drag a field onto a band to show it there</translation>
    </message>
    <message>
        <source>Units: millimetres</source>
        <translation>Units: millimetres</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>The text; [dataset.&quot;field&quot;] shows a field&apos;s value. Applied when you leave the box.</source>
        <translation>The text; [dataset.&quot;field&quot;] shows a field&apos;s value. Applied when you leave the box.</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Horizontal alignment</source>
        <translation>Horizontal alignment</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>Vertical alignment</source>
        <translation>Vertical alignment</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>Shrink to fit, down to</source>
        <translation>Shrink to fit, down to</translation>
    </message>
    <message>
        <source>A text too wide for the box is printed in a smaller font; it wraps only when it does not fit on one line even at the smallest size.</source>
        <translation>A text too wide for the box is printed in a smaller font; it wraps only when it does not fit on one line even at the smallest size.</translation>
    </message>
    <message>
        <source>Long text</source>
        <translation>Long text</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>T</source>
        <translation>T</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Barcode type</source>
        <translation>Barcode type</translation>
    </message>
    <message>
        <source>The barcode&apos;s data: &lt;dataset.&quot;field&quot;&gt;, or empty for the text below</source>
        <translation>The barcode&apos;s data: &lt;dataset.&quot;field&quot;&gt;, or empty for the text below</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Expression</translation>
    </message>
    <message>
        <source>Show text under the bars</source>
        <translation>Show text under the bars</translation>
    </message>
    <message>
        <source>Load a picture file</source>
        <translation>Load a picture file</translation>
    </message>
    <message>
        <source>Remove the picture</source>
        <translation>Remove the picture</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Column width</source>
        <translation>Column width</translation>
    </message>
    <message>
        <source>Column gap</source>
        <translation>Column gap</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Dataset</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid name: use letters, digits and _.</source>
        <translation>&quot;%1&quot; is not a valid name: use letters, digits and _.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is already used.</source>
        <translation>The name &quot;%1&quot; is already used.</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>Nothing selected: click an object</source>
        <translation>Nothing selected: click an object</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Not bound: the report will ask for it</source>
        <translation>Not bound: the report will ask for it</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Report designer</source>
        <translation>Report designer</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Click an object to select it, Tab for the next one; arrows move it, Shift+arrows size it (Ctrl: finer).</source>
        <translation>Click an object to select it, Tab for the next one; arrows move it, Shift+arrows size it (Ctrl: finer).</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Report templates (*.fr3);;All files (*)</source>
        <translation>Report templates (*.fr3);;All files (*)</translation>
    </message>
    <message>
        <source>Save changes to the report?</source>
        <translation>Save changes to the report?</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation>Export to PDF...</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Save the report as a PDF file</translation>
    </message>
    <message>
        <source>Export to bitmap...</source>
        <translation>Export to bitmap...</translation>
    </message>
    <message>
        <source>Save every page as a BMP or PNG picture</source>
        <translation>Save every page as a BMP or PNG picture</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Go to the first page</source>
        <translation>Go to the first page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Go to the previous page</source>
        <translation>Go to the previous page</translation>
    </message>
    <message>
        <source>Page number: type one and press Enter</source>
        <translation>Page number: type one and press Enter</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Go to the next page</source>
        <translation>Go to the next page</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Go to the last page</source>
        <translation>Go to the last page</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Show the whole page</source>
        <translation>Show the whole page</translation>
    </message>
    <message>
        <source>Fit the page to the window&apos;s width</source>
        <translation>Fit the page to the window&apos;s width</translation>
    </message>
    <message>
        <source>Close the preview</source>
        <translation>Close the preview</translation>
    </message>
    <message>
        <source>Page %d of %d</source>
        <translation>Page %d of %d</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Bitmap files (*.bmp);;PNG files (*.png)</source>
        <translation>Bitmap files (*.bmp);;PNG files (*.png)</translation>
    </message>
</context>
</TS>
