<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CrackWindow</name>
    <message>
        <location filename="../CrackWindow.cpp" line="74"/>
        <source>Kamasutra-Chiffre knacken</source>
        <translation>Kamasutra-Chiffre knacken</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="93"/>
        <location filename="../CrackWindow.cpp" line="151"/>
        <source>Cipher text</source>
        <translation>Geheimtext</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="95"/>
        <source>Type, paste or drop the cipher text here, or open a file.</source>
        <translation>Geheimtext hier eingeben, einfügen oder hineinziehen, oder eine Datei öffnen.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="100"/>
        <location filename="../CrackWindow.cpp" line="152"/>
        <source>Letters</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="104"/>
        <location filename="../CrackWindow.cpp" line="154"/>
        <source>Plain text</source>
        <translation>Klartext</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="112"/>
        <location filename="../CrackWindow.cpp" line="155"/>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="115"/>
        <location filename="../CrackWindow.cpp" line="290"/>
        <source>&amp;Lock pair</source>
        <translation>Paar &amp;festhalten</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="117"/>
        <source>Lock pair</source>
        <translation>Paar festhalten</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="118"/>
        <source>Keep the pair of the letter chosen last: the search does not change it</source>
        <translation>Das Paar des zuletzt gewählten Buchstabens festhalten: die Suche ändert es nicht</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="121"/>
        <source>Choose a letter, then the letter it reads as: click both, or type the second.</source>
        <translation>Einen Buchstaben wählen, dann den, als der er gelesen wird: beide anklicken oder den zweiten tippen.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="136"/>
        <source>Best candidates</source>
        <translation>Beste Kandidaten</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="141"/>
        <source>Take candidate %1</source>
        <translation>Kandidat %1 übernehmen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="163"/>
        <source>Known word</source>
        <translation>Bekanntes Wort</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="164"/>
        <source>A word the plain text holds: only keys under which it does are searched</source>
        <translation>Ein Wort des Klartexts: gesucht werden nur Schlüssel, unter denen er es enthält</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="165"/>
        <source>&amp;Known word</source>
        <translation>&amp;Bekanntes Wort</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="167"/>
        <source>&amp;Use word breaks</source>
        <translation>&amp;Wortgrenzen nutzen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="169"/>
        <source>Use word breaks</source>
        <translation>Wortgrenzen nutzen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="171"/>
        <source>Read the text&apos;s spaces and punctuation as the breaks between its words, which the search scores</source>
        <translation>Leerzeichen und Satzzeichen des Texts als Grenzen seiner Wörter lesen, die die Suche bewertet</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="176"/>
        <source>Search time in seconds</source>
        <translation>Suchzeit in Sekunden</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="181"/>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="182"/>
        <source>&amp;Time</source>
        <translation>&amp;Zeit</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="185"/>
        <location filename="../CrackWindow.cpp" line="187"/>
        <location filename="../CrackWindow.cpp" line="463"/>
        <source>Crack</source>
        <translation>Knacken</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="190"/>
        <location filename="../CrackWindow.cpp" line="192"/>
        <source>search on</source>
        <translation>weiter suchen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="194"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="196"/>
        <source>Cancel the search</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="200"/>
        <source>Search progress</source>
        <translation>Fortschritt der Suche</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="206"/>
        <source>Verdict</source>
        <translation>Urteil</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="213"/>
        <source>Reading the letter model…</source>
        <translation>Das Buchstabenmodell wird gelesen…</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="215"/>
        <source>Letter model</source>
        <translation>Buchstabenmodell</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="218"/>
        <location filename="../CrackWindow.cpp" line="220"/>
        <source>Copy key</source>
        <translation>Schlüssel kopieren</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="222"/>
        <location filename="../CrackWindow.cpp" line="224"/>
        <source>Copy plain text</source>
        <translation>Klartext kopieren</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="240"/>
        <source>Candidates:</source>
        <translation>Kandidaten:</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="269"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="270"/>
        <source>&amp;Open file…</source>
        <translation>Datei ö&amp;ffnen…</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="272"/>
        <source>Save &amp;plain text…</source>
        <translation>&amp;Klartext speichern…</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="275"/>
        <source>Save &amp;chart…</source>
        <translation>D&amp;iagramm speichern…</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="277"/>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="280"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="281"/>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="284"/>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="292"/>
        <source>Copy &amp;key</source>
        <translation>&amp;Schlüssel kopieren</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="294"/>
        <source>Copy plain &amp;text</source>
        <translation>&amp;Klartext kopieren</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="296"/>
        <source>&amp;Search</source>
        <translation>&amp;Suche</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="297"/>
        <source>&amp;Crack</source>
        <translation>&amp;Knacken</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="300"/>
        <source>&amp;search on</source>
        <translation>&amp;weiter suchen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="301"/>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="304"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="305"/>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="323"/>
        <source>The letter model %1 cannot be read: there is not enough memory.</source>
        <translation>Das Buchstabenmodell %1 kann nicht gelesen werden: der Speicher reicht nicht.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="327"/>
        <source>Cracking is not available. %1</source>
        <translation>Knacken ist nicht möglich. %1</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="372"/>
        <source>The pair of %1 is locked: unlock it first.</source>
        <translation>Das Paar von %1 ist festgehalten: erst lösen.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="377"/>
        <source>Pair %1 with %2</source>
        <translation>%1 mit %2 paaren</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="394"/>
        <source>Lock %1%2</source>
        <translation>%1%2 festhalten</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="394"/>
        <source>Unlock %1%2</source>
        <translation>%1%2 lösen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="415"/>
        <source>The known word fits nowhere in the cipher text with the locked pairs.</source>
        <translation>Das bekannte Wort passt mit den festgehaltenen Paaren nirgends in den Geheimtext.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="417"/>
        <source>The known word fits nowhere in the cipher text.</source>
        <translation>Das bekannte Wort passt nirgends in den Geheimtext.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="444"/>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="478"/>
        <source>sure</source>
        <translation>sicher</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="478"/>
        <source>not sure</source>
        <translation>nicht sicher</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="482"/>
        <source>The search was cancelled.</source>
        <translation>Die Suche wurde abgebrochen.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="484"/>
        <source>The plain text does not read as German.</source>
        <translation>Der Klartext liest sich nicht wie Deutsch.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="485"/>
        <source>Uncertain pairs: %1.</source>
        <translation>Unsichere Paare: %1.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="486"/>
        <source>Climbs from random keys: %1.</source>
        <translation>Aufstiege von zufälligen Schlüsseln: %1.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="490"/>
        <source>%1. score %2: %3</source>
        <translation>%1. Bewertung %2: %3</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="522"/>
        <source>Uncertain pair %1: take the other reading (%2)</source>
        <translation>Unsicheres Paar %1: andere Lesart übernehmen (%2)</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="524"/>
        <source>Take the other reading of the uncertain pair %1</source>
        <translation>Andere Lesart des unsicheren Paars %1 übernehmen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="525"/>
        <source>Reads %1 instead</source>
        <translation>Liest stattdessen %1</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="528"/>
        <source>Other reading of %1</source>
        <translation>Andere Lesart von %1</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="564"/>
        <source>Search the key (Ctrl+Return)</source>
        <translation>Den Schlüssel suchen (Strg+Eingabe)</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="565"/>
        <source>The search needs at least %1 letters.</source>
        <translation>Die Suche braucht mindestens %1 Buchstaben.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="587"/>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="591"/>
        <source>%1 is larger than %2 MB, the most this window takes.</source>
        <translation>%1 ist größer als %2 MB, mehr nimmt dieses Fenster nicht.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="596"/>
        <source>%1 is not a text file: it holds binary data.</source>
        <translation>%1 ist keine Textdatei: sie enthält Binärdaten.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="600"/>
        <location filename="../CrackWindow.cpp" line="630"/>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="604"/>
        <source>%1 – Kamasutra-Chiffre knacken</source>
        <translation>%1 – Kamasutra-Chiffre knacken</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="612"/>
        <location filename="../CrackWindow.cpp" line="636"/>
        <source>Save plain text</source>
        <translation>Klartext speichern</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="613"/>
        <source>%1 cannot be saved: %2.</source>
        <translation>%1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="622"/>
        <location filename="../CrackWindow.cpp" line="644"/>
        <source>Save chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="623"/>
        <source>%1 cannot be saved.</source>
        <translation>%1 kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="637"/>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="645"/>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG-Bild (*.png);;SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="656"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location filename="../CrackWindow.cpp" line="657"/>
        <source>Kamasutra-Chiffre knacken %1: breaks the Kamasutra cipher, whose key is 13 pairs of letters, from the cipher text alone.</source>
        <translation>Kamasutra-Chiffre knacken %1: bricht die Kamasutra-Chiffre, deren Schlüssel 13 Buchstabenpaare sind, allein aus dem Geheimtext.</translation>
    </message>
    <message>
        <location filename="../Program.cpp" line="34"/>
        <source>Breaks the Kamasutra cipher from the cipher text alone, in a window: the letters beside German&apos;s, the key as 13 pairs set by hand or by the search, and the plain text.</source>
        <translation>Bricht die Kamasutra-Chiffre allein aus dem Geheimtext, in einem Fenster: die Buchstaben neben denen des Deutschen, der Schlüssel als 13 Paare, von Hand oder von der Suche gesetzt, und der Klartext.</translation>
    </message>
    <message>
        <location filename="../Program.cpp" line="40"/>
        <source>A cipher text to open.</source>
        <translation>Ein Geheimtext, der geöffnet wird.</translation>
    </message>
</context>
<context>
    <name>KeyGrid</name>
    <message>
        <location filename="../KeyGrid.cpp" line="119"/>
        <source>Lock pair</source>
        <translation>Paar festhalten</translation>
    </message>
    <message>
        <location filename="../KeyGrid.cpp" line="149"/>
        <source>no key yet</source>
        <translation>noch kein Schlüssel</translation>
    </message>
    <message>
        <location filename="../KeyGrid.cpp" line="151"/>
        <source>locked</source>
        <translation>festgehalten</translation>
    </message>
    <message>
        <location filename="../KeyGrid.cpp" line="153"/>
        <source>uncertain pair</source>
        <translation>unsicheres Paar</translation>
    </message>
    <message>
        <location filename="../KeyGrid.cpp" line="155"/>
        <source>not decided by the text</source>
        <translation>vom Text nicht bestimmt</translation>
    </message>
    <message>
        <location filename="../KeyGrid.cpp" line="156"/>
        <source>%1, paired with %2</source>
        <translation>%1, gepaart mit %2</translation>
    </message>
</context>
<context>
    <name>LetterChart</name>
    <message>
        <location filename="../LetterChart.cpp" line="88"/>
        <source>Index of coincidence %1 (random letters %2)</source>
        <translation>Koinzidenzindex %1 (zufällige Buchstaben %2)</translation>
    </message>
    <message>
        <location filename="../LetterChart.cpp" line="89"/>
        <source>Index of coincidence %1 (German %2, random letters %3)</source>
        <translation>Koinzidenzindex %1 (Deutsch %2, zufällige Buchstaben %3)</translation>
    </message>
    <message>
        <location filename="../LetterChart.cpp" line="139"/>
        <source>Cipher text, beside German&apos;s letters of the same rank</source>
        <translation>Geheimtext, neben den Buchstaben des Deutschen vom gleichen Rang</translation>
    </message>
    <message>
        <location filename="../LetterChart.cpp" line="140"/>
        <source>Cipher text</source>
        <translation>Geheimtext</translation>
    </message>
    <message>
        <location filename="../LetterChart.cpp" line="144"/>
        <source>Plain text, beside German&apos;s share of each letter</source>
        <translation>Klartext, neben dem Anteil jedes Buchstabens im Deutschen</translation>
    </message>
    <message>
        <location filename="../LetterChart.cpp" line="145"/>
        <source>Plain text</source>
        <translation>Klartext</translation>
    </message>
    <message>
        <location filename="../LetterChart.cpp" line="160"/>
        <source>Letters</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="97"/>
        <source>Letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="99"/>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="101"/>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="103"/>
        <source>German&apos;s share at this rank</source>
        <translation>Anteil im Deutschen auf diesem Rang</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="105"/>
        <source>Plain letter</source>
        <translation>Klartextbuchstabe</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="107"/>
        <source>Its share in the plain text</source>
        <translation>Sein Anteil im Klartext</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="109"/>
        <source>Its share in German</source>
        <translation>Sein Anteil im Deutschen</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="116"/>
        <source>Rank %1</source>
        <translation>Rang %1</translation>
    </message>
    <message>
        <location filename="../LetterChartAccessible.cpp" line="125"/>
        <location filename="../LetterChartAccessible.cpp" line="149"/>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>ModelProblem</name>
    <message>
        <location filename="../ModelProblem.cpp" line="11"/>
        <location filename="../ModelProblem.cpp" line="22"/>
        <source>checksum mismatch: the file is damaged</source>
        <translation>Prüfsumme stimmt nicht: die Datei ist beschädigt</translation>
    </message>
    <message>
        <location filename="../ModelProblem.cpp" line="12"/>
        <source>language model version %s, this program reads version %s</source>
        <translation>Sprachmodell der Version %s, dieses Programm liest Version %s</translation>
    </message>
    <message>
        <location filename="../ModelProblem.cpp" line="13"/>
        <source>not a language model file of this program</source>
        <translation>keine Sprachmodell-Datei dieses Programms</translation>
    </message>
    <message>
        <location filename="../ModelProblem.cpp" line="14"/>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <location filename="../ModelProblem.cpp" line="15"/>
        <source>truncated</source>
        <translation>abgeschnitten</translation>
    </message>
    <message>
        <location filename="../ModelProblem.cpp" line="36"/>
        <source>The letter model %1 cannot be used: %2.</source>
        <translation>Das Buchstabenmodell %1 ist nicht zu gebrauchen: %2.</translation>
    </message>
</context>
</TS>
