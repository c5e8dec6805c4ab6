<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs" sourcelanguage="en">
<context>
    <name>AirLines</name>
    <message>
        <source>

The airlines read before the error are in the list. Before the list is saved, the unreadable file will be kept as &quot;%1&quot;.</source>
        <translation>

Letecké společnosti načtené před chybou jsou v seznamu. Před uložením seznamu se nečitelný soubor uschová jako „%1“.</translation>
    </message>
    <message>
        <source> The airlines read before that line are used.</source>
        <translation> Použijí se letecké společnosti načtené před tímto řádkem.</translation>
    </message>
    <message>
        <source>The airline list was not saved: the file &quot;%1&quot;, which could not be read when the program started, could not be kept as &quot;%2&quot;.</source>
        <translation>Seznam leteckých společností nebyl uložen: soubor „%1“, který se při spuštění programu nepodařilo přečíst, nešlo uschovat jako „%2“.</translation>
    </message>
</context>
<context>
    <name>AplNas</name>
    <message>
        <source>The setting %1=%2 in &quot;%3&quot; is out of range: it must be a whole number from %4 to %5. Correct it in the options dialog.</source>
        <translation>Nastavení %1=%2 v „%3“ je mimo rozsah: musí to být celé číslo od %4 do %5. Opravte ho v okně možností.</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Cannot write file &quot;%1&quot;: %2</source>
        <translation>Soubor „%1“ nelze zapsat: %2</translation>
    </message>
</context>
<context>
    <name>LabelData</name>
    <message>
        <source>The piece number %1 does not fit into the barcode. Piece numbers must be between 0 and %2: check &quot;Numbers start with&quot; and &quot;Number of labels&quot;.</source>
        <translation>Číslo kusu %1 se do čárového kódu nevejde. Čísla kusů musí být od 0 do %2: zkontrolujte „Číslování začíná od“ a „Počet štítků“.</translation>
    </message>
</context>
<context>
    <name>LabelInputCheck</name>
    <message>
        <source>The air waybill number is not complete: type all 11 digits (000-0000-0000).</source>
        <translation>Číslo letecké nákladní listiny není úplné: zadejte všech 11 číslic (000-0000-0000).</translation>
    </message>
    <message>
        <source>The check digit of %1 should be %2.</source>
        <translation>Kontrolní číslice čísla %1 má být %2.</translation>
    </message>
    <message>
        <source>The airline prefix %1 is not in the airline list: the labels would show &quot;%2&quot; as the airline.</source>
        <translation>Prefix letecké společnosti %1 není v seznamu leteckých společností: na štítcích by byl jako letecká společnost uveden „%2“.</translation>
    </message>
    <message>
        <source>The destination is empty.</source>
        <translation>Cílová destinace není vyplněna.</translation>
    </message>
    <message>
        <source>The total number of pieces &quot;%1&quot; is not a whole number of at least 1.</source>
        <translation>Celkový počet kusů „%1“ není celé číslo od 1 výše.</translation>
    </message>
    <message>
        <source>The number of labels must be at least 1.</source>
        <translation>Počet štítků musí být alespoň 1.</translation>
    </message>
    <message>
        <source>The first label position must be 1 to 4 (1 top left, 2 top right, 3 bottom left, 4 bottom right).</source>
        <translation>Pozice prvního štítku musí být 1 až 4 (1 vlevo nahoře, 2 vpravo nahoře, 3 vlevo dole, 4 vpravo dole).</translation>
    </message>
</context>
<context>
    <name>LabelSheetGeometry</name>
    <message>
        <source>left margin</source>
        <translation>levý okraj</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>horní okraj</translation>
    </message>
    <message>
        <source>horizontal spacing</source>
        <translation>vodorovný rozestup</translation>
    </message>
    <message>
        <source>vertical spacing</source>
        <translation>svislý rozestup</translation>
    </message>
    <message>
        <source>, where the printer cannot print</source>
        <translation>, kam tiskárna netiskne</translation>
    </message>
    <message>
        <source>the %1 reach %2 mm beyond the sheet&apos;s %3 edge</source>
        <translation>%1 přesahují okraj listu (%3) o %2 mm</translation>
    </message>
    <message>
        <source>the %1 come within %2 mm of the sheet&apos;s %3 edge%4 (%5 mm)</source>
        <translation>%1 jsou jen %2 mm od okraje listu (%3)%4 (%5 mm)</translation>
    </message>
    <message>
        <source>the bottom row would end %1 mm below the sheet, so it would go onto the next sheet</source>
        <translation>dolní řada by končila %1 mm pod listem, a proto by přešla na další list</translation>
    </message>
    <message>
        <source>the two rows of labels overlap by %1 mm</source>
        <translation>obě řady štítků se překrývají o %1 mm</translation>
    </message>
    <message>
        <source>the two columns of labels overlap by %1 mm</source>
        <translation>oba sloupce štítků se překrývají o %1 mm</translation>
    </message>
    <message>
        <source>left-hand labels</source>
        <translation>levé štítky</translation>
    </message>
    <message>
        <source>left</source>
        <translation>vlevo</translation>
    </message>
    <message>
        <source>top labels</source>
        <translation>horní štítky</translation>
    </message>
    <message>
        <source>top</source>
        <translation>nahoře</translation>
    </message>
    <message>
        <source>right-hand labels</source>
        <translation>pravé štítky</translation>
    </message>
    <message>
        <source>right</source>
        <translation>vpravo</translation>
    </message>
    <message>
        <source>bottom labels</source>
        <translation>dolní štítky</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>dole</translation>
    </message>
    <message>
        <source>Four labels do not fit on one sheet: %1.</source>
        <translation>Čtyři štítky se na jeden list nevejdou: %1.</translation>
    </message>
    <message>
        <source>Four labels do not fit on one sheet of the printer &quot;%1&quot;: %2.</source>
        <translation>Čtyři štítky se na jeden list tiskárny „%1“ nevejdou: %2.</translation>
    </message>
    <message>
        <source>the largest %1 that fits is %2 %3</source>
        <translation>největší %1, který se vejde, je %2 %3</translation>
    </message>
    <message>
        <source>the smallest %1 that fits is %2 %3</source>
        <translation>nejmenší %1, který se vejde, je %2 %3</translation>
    </message>
    <message>
        <source> No single margin or spacing makes them fit.</source>
        <translation> Nestačí změnit jediný okraj nebo rozestup, aby se vešly.</translation>
    </message>
    <message>
        <source>; or </source>
        <translation>; nebo </translation>
    </message>
</context>
<context>
    <name>MessageBoxQX</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zpět</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Dotaz</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Upozornění</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problém</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Informace</translation>
    </message>
    <message>
        <source>Cancel the action</source>
        <translation>Přerušit akci</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ano</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Ne</translation>
    </message>
</context>
<context>
    <name>ParvelaSpol</name>
    <message>
        <source>An error occurred in AppOnException!</source>
        <translation>Nastala chyba AppOnException!</translation>
    </message>
</context>
<context>
    <name>PieceList</name>
    <message>
        <source>Say which pieces to print, for example &quot;7&quot;, &quot;3-5, 9&quot; or &quot;all&quot;.</source>
        <translation>Uveďte, které kusy tisknout, například „7“, „3-5, 9“ nebo „all“.</translation>
    </message>
    <message>
        <source>This entry printed no labels, so there is nothing to reprint.</source>
        <translation>Tento záznam nevytiskl žádné štítky, takže není co dotisknout.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a piece number or a range of them (such as 3-5).</source>
        <translation>„%1“ není číslo kusu ani jejich rozsah (například 3-5).</translation>
    </message>
    <message>
        <source>The range %1 runs backwards; write it as %2-%3.</source>
        <translation>Rozsah %1 je obráceně; zapište ho jako %2-%3.</translation>
    </message>
    <message>
        <source>Piece %1 was not printed in this entry (its pieces: %2).</source>
        <translation>Kus %1 se v tomto záznamu netiskl (jeho kusy: %2).</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Open</source>
        <translation>Otevřít</translation>
    </message>
    <message>
        <source>All pictures (%1)</source>
        <translation>Všechny obrázky (%1)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Všechny soubory (*)</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded: %2.</source>
        <translation>Obrázek „%1“ nelze načíst: %2.</translation>
    </message>
</context>
<context>
    <name>SysUtilsQX</name>
    <message>
        <source>An unexpected exception occurred on your computer.<byte value="xd"/>
If you want to help solve the problem, use the function for sending your error message for analysis.<byte value="xd"/>
</source>
        <translation>Na vašem počítači došlo k neočekávané výjimce.<byte value="xd"/>
Pokud chcete problém pomoci vyřešit, využijte funkci pro odeslání vaší chybové zprávy k analýze.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TCupsPrintJob</name>
    <message>
        <source>no answer from the print server</source>
        <translation>tiskový server neodpovídá</translation>
    </message>
    <message>
        <source>The printer &quot;%1&quot; did not take the print job &quot;%2&quot;: %3.</source>
        <translation>Tiskárna „%1“ nepřijala tiskovou úlohu „%2“: %3.</translation>
    </message>
    <message>
        <source>the print server cannot be reached (%1)</source>
        <translation>tiskový server není dostupný (%1)</translation>
    </message>
    <message>
        <source>the print server has no such printer</source>
        <translation>tiskový server takovou tiskárnu nemá</translation>
    </message>
    <message>
        <source>the printer is not accepting jobs</source>
        <translation>tiskárna nepřijímá úlohy</translation>
    </message>
    <message>
        <source>the printer is stopped</source>
        <translation>tiskárna je zastavená</translation>
    </message>
    <message>
        <source>the document could not be sent (%1)</source>
        <translation>dokument se nepodařilo odeslat (%1)</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>čeká</translation>
    </message>
    <message>
        <source>held</source>
        <translation>pozdržena</translation>
    </message>
    <message>
        <source>printing</source>
        <translation>tiskne se</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>zastavena</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>zrušena</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>přerušena</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>dokončena</translation>
    </message>
    <message>
        <source>unknown to the print server</source>
        <translation>tiskovému serveru neznámá</translation>
    </message>
    <message>
        <source>out of paper</source>
        <translation>došel papír</translation>
    </message>
    <message>
        <source>paper needed</source>
        <translation>je třeba papír</translation>
    </message>
    <message>
        <source>paper jam</source>
        <translation>uvízlý papír</translation>
    </message>
    <message>
        <source>door open</source>
        <translation>otevřená dvířka</translation>
    </message>
    <message>
        <source>cover open</source>
        <translation>otevřený kryt</translation>
    </message>
    <message>
        <source>printer offline</source>
        <translation>tiskárna je offline</translation>
    </message>
    <message>
        <source>printer stopped</source>
        <translation>tiskárna je zastavená</translation>
    </message>
    <message>
        <source>out of toner</source>
        <translation>došel toner</translation>
    </message>
    <message>
        <source>out of ink or ribbon</source>
        <translation>došel inkoust nebo páska</translation>
    </message>
    <message>
        <source>cannot reach the printer</source>
        <translation>tiskárna není dostupná</translation>
    </message>
    <message>
        <source>printer switched off</source>
        <translation>tiskárna je vypnutá</translation>
    </message>
    <message>
        <source>canceled by a user</source>
        <translation>zrušeno uživatelem</translation>
    </message>
    <message>
        <source>canceled by the operator</source>
        <translation>zrušeno obsluhou</translation>
    </message>
    <message>
        <source>aborted by the print server</source>
        <translation>přerušeno tiskovým serverem</translation>
    </message>
    <message>
        <source>job stopped</source>
        <translation>úloha zastavena</translation>
    </message>
    <message>
        <source>document not understood</source>
        <translation>nesrozumitelný dokument</translation>
    </message>
    <message>
        <source>the document could not be read (%1)</source>
        <translation>dokument se nepodařilo přečíst (%1)</translation>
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
        <translation>Storno</translation>
    </message>
    <message>
        <source>Do you really want to delete this item?</source>
        <translation>Chcete opravdu smazat tuto položku?</translation>
    </message>
    <message>
        <source>First record</source>
        <translation>První záznam</translation>
    </message>
    <message>
        <source>Previous record</source>
        <translation>Předchozí záznam</translation>
    </message>
    <message>
        <source>Next record</source>
        <translation>Následující záznam</translation>
    </message>
    <message>
        <source>Last record</source>
        <translation>Poslední záznam</translation>
    </message>
    <message>
        <source>Insert record</source>
        <translation>Vložit záznam</translation>
    </message>
    <message>
        <source>Edit record</source>
        <translation>Opravit záznam</translation>
    </message>
    <message>
        <source>Delete record</source>
        <translation>Smazat záznam</translation>
    </message>
    <message>
        <source>Save record</source>
        <translation>Uložit záznam</translation>
    </message>
    <message>
        <source>Cancel record changes</source>
        <translation>Stornovat záznam</translation>
    </message>
    <message>
        <source>Refresh data</source>
        <translation>Obnovit data</translation>
    </message>
    <message>
        <source>First</source>
        <translation>První</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Předch</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Další</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Posled</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Opravit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Obnovit</translation>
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
        <translation>Zrušit</translation>
    </message>
</context>
<context>
    <name>TJvMemoryData</name>
    <message>
        <source>Field &apos;%1&apos; must have a value</source>
        <translation>Pole &apos;%1&apos; musí mít hodnotu</translation>
    </message>
</context>
<context>
    <name>TLabelPrintRun</name>
    <message>
        <source>The printer &quot;%1&quot; is not installed. Installed printers: %2.</source>
        <translation>Tiskárna „%1“ není nainstalována. Nainstalované tiskárny: %2.</translation>
    </message>
    <message>
        <source>The labels were printed, but the next start position (%1) could not be stored:<byte value="xd"/>
%2</source>
        <translation>Štítky se vytiskly, ale další počáteční pozici (%1) se nepodařilo uložit:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The start position stays at %1: it was changed after this print.</source>
        <translation>Počáteční pozice zůstává %1: po tomto tisku byla změněna.</translation>
    </message>
    <message>
        <source>The start position could not be set back to %1: %2</source>
        <translation>Počáteční pozici se nepodařilo vrátit na %1: %2</translation>
    </message>
    <message>
        <source>The start position was set back to %1.</source>
        <translation>Počáteční pozice byla vrácena na %1.</translation>
    </message>
    <message>
        <source>Logo file not found.<byte value="xd"/>
</source>
        <translation>Soubor s logem nebyl nalezen.<byte value="xd"/>
</translation>
    </message>
</context>
<context>
    <name>TPrintJobFollower</name>
    <message>
        <source>%1 sent to %2 (job %3)</source>
        <translation>%1: odesláno na %2 (úloha %3)</translation>
    </message>
    <message>
        <source>Print job %1 (%2) on %3</source>
        <translation>Tisková úloha %1 (%2) na %3</translation>
    </message>
    <message>
        <source> is not printing (%1)</source>
        <translation> se netiskne (%1)</translation>
    </message>
    <message>
        <source> is no longer known to the print server; check whether the labels were printed.</source>
        <translation> už tiskový server nezná; zkontrolujte, zda se štítky vytiskly.</translation>
    </message>
    <message>
        <source> was %1</source>
        <translation> skončila: %1</translation>
    </message>
</context>
<context>
    <name>TPrintJournal</name>
    <message>
        <source>opened</source>
        <translation>otevřít</translation>
    </message>
    <message>
        <source>its folder &quot;%1&quot; cannot be created</source>
        <translation>jeho složku „%1“ nelze vytvořit</translation>
    </message>
    <message>
        <source>the SQLite driver of Qt is not installed (libqt6sql6-sqlite)</source>
        <translation>ovladač SQLite pro Qt není nainstalován (libqt6sql6-sqlite)</translation>
    </message>
    <message>
        <source>The print journal &quot;%1&quot; cannot be %2: %3.</source>
        <translation>Deník tisku „%1“ nelze %2: %3.</translation>
    </message>
    <message>
        <source>read</source>
        <translation>přečíst</translation>
    </message>
    <message>
        <source>used</source>
        <translation>použít</translation>
    </message>
    <message>
        <source>it was written by a newer version of the program (layout %1, this program knows up to %2)</source>
        <translation>zapsala ho novější verze programu (formát %1, tento program zná nejvýše %2)</translation>
    </message>
    <message>
        <source>written</source>
        <translation>zapsat</translation>
    </message>
    <message>
        <source>brought up to date</source>
        <translation>aktualizovat</translation>
    </message>
</context>
<context>
    <name>TSpoolFile</name>
    <message>
        <source>No print document can be made in the folder &quot;%1&quot;: %2</source>
        <translation>Ve složce &quot;%1&quot; nelze vytvořit tiskový dokument: %2</translation>
    </message>
    <message>
        <source>The print document could not be written to the folder &quot;%1&quot;: %2</source>
        <translation>Tiskový dokument se nepodařilo zapsat do složky &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TToolBarCustomizeDialog</name>
    <message>
        <source>Customize Toolbar</source>
        <translation>Přizpůsobit panel nástrojů</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Posunout &amp;nahoru</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Posunout &amp;dolů</translation>
    </message>
    <message>
        <source>Add &amp;Separator</source>
        <translation>Přidat &amp;oddělovač</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Odeb&amp;rat</translation>
    </message>
    <message>
        <source>R&amp;eset</source>
        <translation>&amp;Výchozí stav</translation>
    </message>
    <message>
        <source>(separator)</source>
        <translation>(oddělovač)</translation>
    </message>
</context>
<context>
    <name>TextFileIO</name>
    <message>
        <source>Cannot open file &quot;%1&quot;: %2</source>
        <translation>Soubor „%1“ nelze otevřít: %2</translation>
    </message>
    <message>
        <source>Cannot read file &quot;%1&quot;: %2</source>
        <translation>Soubor „%1“ nelze přečíst: %2</translation>
    </message>
</context>
<context>
    <name>TfAbout</name>
    <message>
        <source>About Parvela</source>
        <translation>O programu Parvela</translation>
    </message>
    <message>
        <source>Parvela</source>
        <translation>Parvela</translation>
    </message>
    <message>
        <source>Piece labels for air cargo.</source>
        <translation>Štítky kusů letecké nákladní přepravy.</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>Verze: </translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
</context>
<context>
    <name>TfCisAirLines</name>
    <message>
        <source>Air lines</source>
        <translation>Letecké společnosti</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Vložit</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
</context>
<context>
    <name>TfExceptDlgParvela</name>
    <message>
        <source>Exception</source>
        <translation>Výjimka</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Send a bugreport via e-mail</source>
        <translation>Odeslat hlášení o chybě e-mailem</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Odeslat</translation>
    </message>
    <message>
        <source>Show or hide more information</source>
        <translation>Zobrazit nebo skrýt další informace</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Detaily</translation>
    </message>
    <message>
        <source>The application encountered a problem. Please click &apos;Send&apos; to send a bug report to the software vendor. Your personal data will not be sent.</source>
        <translation>V programu došlo k problému. Klepnutím na „Odeslat“ pošlete hlášení o chybě dodavateli programu. Vaše osobní údaje odeslány nebudou.</translation>
    </message>
    <message>
        <source>The bug report could not be handed to your e-mail client: %1. The report is on the clipboard.</source>
        <translation>Hlášení o chybě se nepodařilo předat vašemu e-mailovému klientovi: %1. Hlášení je ve schránce.</translation>
    </message>
</context>
<context>
    <name>TfExceptDlgQX</name>
    <message>
        <source>Exception</source>
        <translation>Výjimka</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A problem occurred on your computer while the program was running. If you want to help solve it, please send the following report for further analysis and we will contact you.</source>
        <translation>Při běhu programu došlo na vašem počítači k problému. Pokud chcete pomoci problém vyřešit, odešlete prosím následující hlášení k další analýze a budeme vás kontaktovat.</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Odeslat</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detaily</translation>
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
        <translation>Verze: </translation>
    </message>
    <message>
        <source>Airline:</source>
        <translation>Dopravce:</translation>
    </message>
    <message>
        <source>&lt;--&gt;</source>
        <translation>&lt;--&gt;</translation>
    </message>
    <message>
        <source>Air Waybill No.</source>
        <translation>Číslo letecké nákladní listiny</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Destinace:</translation>
    </message>
    <message>
        <source>Total Number of Pieces:</source>
        <translation>Celkový počet kusů:</translation>
    </message>
    <message>
        <source>House Air Waybill No.</source>
        <translation>Číslo domovské nákladní listiny</translation>
    </message>
    <message>
        <source>Number of labels:</source>
        <translation>Počet štítků:</translation>
    </message>
    <message>
        <source>Numbers start with:</source>
        <translation>Číslování začíná od:</translation>
    </message>
    <message>
        <source>First label position:</source>
        <translation>Pozice prvního štítku:</translation>
    </message>
    <message>
        <source>If printing 4 labels per page, this determines where the priniting should start. 
1=top left, 2=top right, 3=bottom left, 4=bottom right</source>
        <translation>Při tisku 4 štítků na stránku určuje, kde má tisk začít. 
1=vlevo nahoře, 2=vpravo nahoře, 3=vlevo dole, 4=vpravo dole</translation>
    </message>
    <message>
        <source>If printing 4 labels per page, this determines where the priniting should start. </source>
        <translation>Při tisku 4 štítků na stránku určuje, kde má tisk začít. </translation>
    </message>
    <message>
        <source>Print (F5)</source>
        <translation>Tisk (F5)</translation>
    </message>
    <message>
        <source>1 label</source>
        <translation>1 štítek</translation>
    </message>
    <message>
        <source>%1 labels</source>
        <translation>Štítky (%1)</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%1 pro %2</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Systém</translation>
    </message>
    <message>
        <source>&amp;Print	F5</source>
        <translation>&amp;Tisk	F5</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Náhled</translation>
    </message>
    <message>
        <source>Print &amp;journal</source>
        <translation>&amp;Deník tisku</translation>
    </message>
    <message>
        <source>E&amp;xit application</source>
        <translation>&amp;Ukončit program</translation>
    </message>
    <message>
        <source>S&amp;ettings</source>
        <translation>N&amp;astavení</translation>
    </message>
    <message>
        <source>&amp;Airlines</source>
        <translation>&amp;Letecké společnosti</translation>
    </message>
    <message>
        <source>&amp;Design report	Shift+F5</source>
        <translation>Návrh &amp;sestavy	Shift+F5</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Možnosti</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Informace</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;O programu</translation>
    </message>
    <message>
        <source>The printer %1 is not installed. Print to the default printer %2?</source>
        <translation>Tiskárna %1 není nainstalována. Tisknout na výchozí tiskárnu %2?</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Tisknout</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; cannot be read: %2<byte value="xd"/>
Parvela starts with the default settings.</source>
        <translation>Soubor nastavení „%1“ nelze přečíst: %2<byte value="xd"/>
Parvela se spustí s výchozím nastavením.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Print anyway</source>
        <translation>Přesto tisknout</translation>
    </message>
    <message>
        <source>The print server reports the job %1.</source>
        <translation>Tiskový server hlásí úlohu jako %1.</translation>
    </message>
    <message>
        <source>Print journal</source>
        <translation>Deník tisku</translation>
    </message>
    <message>
        <source>

Printing goes on; runs are not written to the journal until it can be written again.</source>
        <translation>

Tisk pokračuje; tisky se do deníku nezapisují, dokud do něj nepůjde znovu zapisovat.</translation>
    </message>
</context>
<context>
    <name>TfInputChyba</name>
    <message>
        <source>Send a bugreport</source>
        <translation>Odeslat hlášení o chybě</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Popis</translation>
    </message>
    <message>
        <source>Enter the description of the bug and the steps to reproduce it.</source>
        <translation>Popište chybu a kroky, které k ní vedou.</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Závažnost</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>After pressing OK, an e-mail for will be generated and inserted into your e-mail <byte value="xd"/>
client. After that, you need to send it by pressing &quot;Send&quot; button in you e-mail<byte value="xd"/>
client.</source>
        <translation>Po stisku OK se vytvoří e-mail a vloží se do vašeho e-mailového <byte value="xd"/>
klienta. Potom ho musíte odeslat tlačítkem „Odeslat“ ve vašem e-mailovém<byte value="xd"/>
klientovi.</translation>
    </message>
    <message>
        <source>Trivial - just a miny problem, like a typo</source>
        <translation>Drobná - jen malý problém, například překlep</translation>
    </message>
    <message>
        <source>Minor - this bug causes some trouble, but does not prevent from using the software</source>
        <translation>Menší - chyba způsobuje potíže, ale nebrání v používání programu</translation>
    </message>
    <message>
        <source>Major - an important bug that severely affect the program functioning</source>
        <translation>Závažná - důležitá chyba, která vážně narušuje fungování programu</translation>
    </message>
    <message>
        <source>Critical - the software can not be used at all</source>
        <translation>Kritická - program vůbec nelze používat</translation>
    </message>
</context>
<context>
    <name>TfNas</name>
    <message>
        <source>Options</source>
        <translation>Možnosti</translation>
    </message>
    <message>
        <source>Print setup</source>
        <translation>Nastavení tisku</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Tiskárna:</translation>
    </message>
    <message>
        <source>Labels per page</source>
        <translation>Štítků na stránku</translation>
    </message>
    <message>
        <source>1 label</source>
        <translation>1 štítek</translation>
    </message>
    <message>
        <source>4 labels</source>
        <translation>4 štítky</translation>
    </message>
    <message>
        <source>Printer setup</source>
        <translation>Nastavení tiskárny</translation>
    </message>
    <message>
        <source>Printer language:</source>
        <translation>Jazyk tiskárny:</translation>
    </message>
    <message>
        <source>Printer driver</source>
        <translation>Ovladač tiskárny</translation>
    </message>
    <message>
        <source>ZPL (thermal label printer)</source>
        <translation>ZPL (termotiskárna štítků)</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Rozlišení:</translation>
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
        <translation>Posun X [mm]:</translation>
    </message>
    <message>
        <source>Offset Y [mm]:</source>
        <translation>Posun Y [mm]:</translation>
    </message>
    <message>
        <source>Print alignment label</source>
        <translation>Vytisknout zkušební štítek</translation>
    </message>
    <message>
        <source>Label setup</source>
        <translation>Nastavení štítku</translation>
    </message>
    <message>
        <source>Position first label</source>
        <translation>Pozice prvního štítku</translation>
    </message>
    <message>
        <source>A.</source>
        <translation>A.</translation>
    </message>
    <message>
        <source>Left margin [mm]:</source>
        <translation>Levý okraj [mm]:</translation>
    </message>
    <message>
        <source>B.</source>
        <translation>B.</translation>
    </message>
    <message>
        <source>Top margin [mm]:</source>
        <translation>Horní okraj [mm]:</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Rozestupy</translation>
    </message>
    <message>
        <source>C.</source>
        <translation>C.</translation>
    </message>
    <message>
        <source>Horiz. spacing [px]:</source>
        <translation>Vodorov. rozestup [px]:</translation>
    </message>
    <message>
        <source>D.</source>
        <translation>D.</translation>
    </message>
    <message>
        <source>Vert. spacing [px]:</source>
        <translation>Svislý rozestup [px]:</translation>
    </message>
    <message>
        <source>Airline</source>
        <translation>Dopravce</translation>
    </message>
    <message>
        <source>AWB no. .....</source>
        <translation>Číslo AWB .....</translation>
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
        <translation>Spodní část štítku</translation>
    </message>
    <message>
        <source>Print text</source>
        <translation>Tisknout text</translation>
    </message>
    <message>
        <source>Print Logo</source>
        <translation>Tisknout logo</translation>
    </message>
    <message>
        <source>&lt;--&gt;</source>
        <translation>&lt;--&gt;</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Procházet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
</context>
<context>
    <name>TfPopupCalculatorQX</name>
    <message>
        <source>Calculator</source>
        <translation>Kalkulačka</translation>
    </message>
    <message>
        <source>Ctrl+Enter - Insert result</source>
        <translation>Ctrl+Enter - Vložit výsledek</translation>
    </message>
</context>
<context>
    <name>TfPrintJournal</name>
    <message>
        <source>No.</source>
        <translation>Č.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Čas</translation>
    </message>
    <message>
        <source>Air waybill</source>
        <translation>Letecká nákladní listina</translation>
    </message>
    <message>
        <source>Destination</source>
        <translation>Destinace</translation>
    </message>
    <message>
        <source>Pieces printed</source>
        <translation>Vytištěné kusy</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Celkem</translation>
    </message>
    <message>
        <source>House AWB</source>
        <translation>Domovská AWB</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Režim</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Výstup</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Výsledek</translation>
    </message>
    <message>
        <source>Reprint of</source>
        <translation>Dotisk záznamu</translation>
    </message>
    <message>
        <source>%1, job %2</source>
        <translation>%1, úloha %2</translation>
    </message>
    <message>
        <source>Print journal</source>
        <translation>Deník tisku</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Hledat:</translation>
    </message>
    <message>
        <source>air waybill, house air waybill or destination</source>
        <translation>letecká nákladní listina, domovská nákladní listina nebo destinace</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Od</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;Do</translation>
    </message>
    <message>
        <source>&amp;Reprint…</source>
        <translation>&amp;Dotisknout…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>four per sheet, from %1</source>
        <translation>čtyři na list, od %1</translation>
    </message>
    <message>
        <source>one per page</source>
        <translation>jeden na stránku</translation>
    </message>
    <message>
        <source>The newest %1 entries; search to find older ones.</source>
        <translation>Nejnovějších %1 záznamů; starší najdete hledáním.</translation>
    </message>
    <message>
        <source>No entries.</source>
        <translation>Žádné záznamy.</translation>
    </message>
    <message>
        <source>%1 entries.</source>
        <translation>Počet záznamů: %1.</translation>
    </message>
    <message>
        <source>accepted</source>
        <translation>přijato</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>odmítnuto</translation>
    </message>
    <message>
        <source>completed</source>
        <translation>dokončeno</translation>
    </message>
    <message>
        <source>aborted</source>
        <translation>přerušeno</translation>
    </message>
</context>
<context>
    <name>TfProgressBarFormQX</name>
    <message>
        <source>Please wait</source>
        <translation>Čekejte prosím</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
    </message>
    <message>
        <source>In progress</source>
        <translation>Probíhá</translation>
    </message>
</context>
<context>
    <name>TfReprintPieces</name>
    <message>
        <source>Reprint</source>
        <translation>Dotisk</translation>
    </message>
    <message>
        <source>Entry %1: air waybill %2, %3, pieces printed %4 of %5.</source>
        <translation>Záznam %1: letecká nákladní listina %2, %3, vytištěné kusy %4 z %5.</translation>
    </message>
    <message>
        <source>&amp;Pieces to reprint (for example 7, 3-5, 9 or all):</source>
        <translation>&amp;Kusy k dotisku (například 7, 3-5, 9 nebo all):</translation>
    </message>
    <message>
        <source>P&amp;rinter:</source>
        <translation>&amp;Tiskárna:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Storno</translation>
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
        <translation>&amp;Storno</translation>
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
        <translation>&apos;%1&apos; není platná hodnota pole &apos;%2&apos; (očekává se %3)</translation>
    </message>
    <message>
        <source>The record has %1 values but the field-name line names only %2 fields</source>
        <translation>Záznam má %1 hodnot, ale řádek s názvy polí jich uvádí jen %2</translation>
    </message>
</context>
<context>
    <name>frxResources</name>
    <message>
        <source>Page setup</source>
        <translation>Vzhled stránky</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Vlastní velikost</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Na výšku</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Na šířku</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papír</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Šířka</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Výška</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientace</translation>
    </message>
    <message>
        <source>Left margin</source>
        <translation>Levý okraj</translation>
    </message>
    <message>
        <source>Top margin</source>
        <translation>Horní okraj</translation>
    </message>
    <message>
        <source>Right margin</source>
        <translation>Pravý okraj</translation>
    </message>
    <message>
        <source>Bottom margin</source>
        <translation>Dolní okraj</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Chyba</translation>
    </message>
    <message>
        <source>Column %1</source>
        <translation>Sloupec %1</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potvrzení</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Soubor</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>Úpr&amp;avy</translation>
    </message>
    <message>
        <source>&amp;Insert</source>
        <translation>&amp;Vložit</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Zobrazit</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Uložit</translation>
    </message>
    <message>
        <source>Save the report template</source>
        <translation>Uložit šablonu sestavy</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Uložit jako...</translation>
    </message>
    <message>
        <source>Save the report template under another name</source>
        <translation>Uložit šablonu sestavy pod jiným názvem</translation>
    </message>
    <message>
        <source>Page setup...</source>
        <translation>Vzhled stránky...</translation>
    </message>
    <message>
        <source>Paper size, orientation and margins</source>
        <translation>Velikost papíru, orientace a okraje</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Náhled</translation>
    </message>
    <message>
        <source>Prepare the report with the current data and preview it</source>
        <translation>Připravit sestavu s aktuálními daty a zobrazit náhled</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zavřít</translation>
    </message>
    <message>
        <source>Close the designer</source>
        <translation>Zavřít návrhář</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Zpět</translation>
    </message>
    <message>
        <source>Undo the last change</source>
        <translation>Vrátit poslední změnu</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Znovu</translation>
    </message>
    <message>
        <source>Redo the change undone last</source>
        <translation>Znovu provést naposledy vrácenou změnu</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Vyjmout</translation>
    </message>
    <message>
        <source>Move the selected object to the clipboard</source>
        <translation>Přesunout vybraný objekt do schránky</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopírovat</translation>
    </message>
    <message>
        <source>Copy the selected object to the clipboard</source>
        <translation>Zkopírovat vybraný objekt do schránky</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Vložit</translation>
    </message>
    <message>
        <source>Insert the object from the clipboard</source>
        <translation>Vložit objekt ze schránky</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Smazat</translation>
    </message>
    <message>
        <source>Delete the selected object</source>
        <translation>Smazat vybraný objekt</translation>
    </message>
    <message>
        <source>Select next object</source>
        <translation>Vybrat další objekt</translation>
    </message>
    <message>
        <source>Select the next object (Tab)</source>
        <translation>Vybrat další objekt (Tab)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Insert a text object: click on the page where it goes</source>
        <translation>Vložit textový objekt: klepněte na místo na stránce, kam patří</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Obrázek</translation>
    </message>
    <message>
        <source>Insert a picture: click on the page where it goes</source>
        <translation>Vložit obrázek: klepněte na místo na stránce, kam patří</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Čárový kód</translation>
    </message>
    <message>
        <source>Insert a barcode: click on the page where it goes</source>
        <translation>Vložit čárový kód: klepněte na místo na stránce, kam patří</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Čára</translation>
    </message>
    <message>
        <source>Insert a line: click on the page where it goes</source>
        <translation>Vložit čáru: klepněte na místo na stránce, kam patří</translation>
    </message>
    <message>
        <source>Shape</source>
        <translation>Tvar</translation>
    </message>
    <message>
        <source>Insert a rectangle or ellipse: click on the page</source>
        <translation>Vložit obdélník nebo elipsu: klepněte na stránku</translation>
    </message>
    <message>
        <source>Show grid</source>
        <translation>Zobrazit mřížku</translation>
    </message>
    <message>
        <source>Show the 1 mm grid</source>
        <translation>Zobrazit mřížku po 1 mm</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Přichytit k mřížce</translation>
    </message>
    <message>
        <source>Move and size objects in whole grid steps</source>
        <translation>Posouvat objekty a měnit jejich velikost po celých krocích mřížky</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Lupa</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Přiblížit</translation>
    </message>
    <message>
        <source>Make the page larger</source>
        <translation>Zvětšit stránku</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Oddálit</translation>
    </message>
    <message>
        <source>Make the page smaller</source>
        <translation>Zmenšit stránku</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Drag a field onto a band to show it there</source>
        <translation>Přetáhněte pole na pás, aby se na něm zobrazilo</translation>
    </message>
    <message>
        <source>Units: millimetres</source>
        <translation>Jednotky: milimetry</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Vlastnosti</translation>
    </message>
    <message>
        <source>Object</source>
        <translation>Objekt</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Stránka</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Název</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Vlevo</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Nahoře</translation>
    </message>
    <message>
        <source>The text; [dataset.&quot;field&quot;] shows a field&apos;s value. Applied when you leave the box.</source>
        <translation>Text; [dataset.&quot;pole&quot;] zobrazí hodnotu pole. Použije se, když pole opustíte.</translation>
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
        <translation>Tučné</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kurzíva</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Podtržené</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Písmo</translation>
    </message>
    <message>
        <source>Horizontal alignment</source>
        <translation>Vodorovné zarovnání</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Zarovnat vlevo</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Na střed</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Zarovnat vpravo</translation>
    </message>
    <message>
        <source>Justify</source>
        <translation>Do bloku</translation>
    </message>
    <message>
        <source>Vertical alignment</source>
        <translation>Svislé zarovnání</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>Uprostřed</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Dole</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Otočení</translation>
    </message>
    <message>
        <source>Shrink to fit, down to</source>
        <translation>Zmenšit, aby se vešel, nejvýše na</translation>
    </message>
    <message>
        <source>A text too wide for the box is printed in a smaller font; it wraps only when it does not fit on one line even at the smallest size.</source>
        <translation>Text příliš široký pro rámeček se vytiskne menším písmem; zalomí se, jen když se ani v nejmenší velikosti nevejde na jeden řádek.</translation>
    </message>
    <message>
        <source>Long text</source>
        <translation>Dlouhý text</translation>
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
        <translation>Tloušťka čáry</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Rámeček</translation>
    </message>
    <message>
        <source>Barcode type</source>
        <translation>Typ čárového kódu</translation>
    </message>
    <message>
        <source>The barcode&apos;s data: &lt;dataset.&quot;field&quot;&gt;, or empty for the text below</source>
        <translation>Data čárového kódu: &lt;dataset.&quot;pole&quot;&gt;, nebo prázdné pro text níže</translation>
    </message>
    <message>
        <source>Expression</source>
        <translation>Výraz</translation>
    </message>
    <message>
        <source>Show text under the bars</source>
        <translation>Zobrazit text pod čárami</translation>
    </message>
    <message>
        <source>Load a picture file</source>
        <translation>Načíst soubor s obrázkem</translation>
    </message>
    <message>
        <source>Remove the picture</source>
        <translation>Odebrat obrázek</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp *.gif);;All files (*)</source>
        <translation>Obrázky (*.png *.jpg *.jpeg *.bmp *.gif);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Columns</source>
        <translation>Sloupce</translation>
    </message>
    <message>
        <source>Column width</source>
        <translation>Šířka sloupce</translation>
    </message>
    <message>
        <source>Column gap</source>
        <translation>Mezera mezi sloupci</translation>
    </message>
    <message>
        <source>Dataset</source>
        <translation>Datová sada</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid name: use letters, digits and _.</source>
        <translation>„%1“ není platný název: použijte písmena, číslice a _.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is already used.</source>
        <translation>Název „%1“ se už používá.</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>Okraje</translation>
    </message>
    <message>
        <source>Nothing selected: click an object</source>
        <translation>Nic není vybráno: klepněte na objekt</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(žádná)</translation>
    </message>
    <message>
        <source>Not bound: the report will ask for it</source>
        <translation>Nepřipojeno: sestava si o ni řekne</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Bez názvu</translation>
    </message>
    <message>
        <source>Report designer</source>
        <translation>Návrhář sestav</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Pozice</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Velikost</translation>
    </message>
    <message>
        <source>Click an object to select it, Tab for the next one; arrows move it, Shift+arrows size it (Ctrl: finer).</source>
        <translation>Klepnutím objekt vyberete, Tab vybere další; šipky ho posouvají, Shift+šipky mění velikost (Ctrl: jemněji).</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Změněno</translation>
    </message>
    <message>
        <source>Report templates (*.fr3);;All files (*)</source>
        <translation>Šablony sestav (*.fr3);;Všechny soubory (*)</translation>
    </message>
    <message>
        <source>Save changes to the report?</source>
        <translation>Uložit změny sestavy?</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Tisk</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>Vytisknout sestavu</translation>
    </message>
    <message>
        <source>Export to PDF...</source>
        <translation>Export do PDF...</translation>
    </message>
    <message>
        <source>Save the report as a PDF file</source>
        <translation>Uložit sestavu jako soubor PDF</translation>
    </message>
    <message>
        <source>Export to bitmap...</source>
        <translation>Export do obrázku...</translation>
    </message>
    <message>
        <source>Save every page as a BMP or PNG picture</source>
        <translation>Uložit každou stránku jako obrázek BMP nebo PNG</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>První stránka</translation>
    </message>
    <message>
        <source>Go to the first page</source>
        <translation>Přejít na první stránku</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Předchozí stránka</translation>
    </message>
    <message>
        <source>Go to the previous page</source>
        <translation>Přejít na předchozí stránku</translation>
    </message>
    <message>
        <source>Page number: type one and press Enter</source>
        <translation>Číslo stránky: zadejte ho a stiskněte Enter</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Další stránka</translation>
    </message>
    <message>
        <source>Go to the next page</source>
        <translation>Přejít na další stránku</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Poslední stránka</translation>
    </message>
    <message>
        <source>Go to the last page</source>
        <translation>Přejít na poslední stránku</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Šířka stránky</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Celá stránka</translation>
    </message>
    <message>
        <source>Show the whole page</source>
        <translation>Zobrazit celou stránku</translation>
    </message>
    <message>
        <source>Fit the page to the window&apos;s width</source>
        <translation>Přizpůsobit stránku šířce okna</translation>
    </message>
    <message>
        <source>Close the preview</source>
        <translation>Zavřít náhled</translation>
    </message>
    <message>
        <source>Page %d of %d</source>
        <translation>Stránka %d z %d</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Soubory PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Bitmap files (*.bmp);;PNG files (*.png)</source>
        <translation>Obrázky BMP (*.bmp);;Obrázky PNG (*.png)</translation>
    </message>
</context>
</TS>
