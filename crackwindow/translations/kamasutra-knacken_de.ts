<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CrackWindow</name>
    <message>
        <source>Kamasutra-Chiffre knacken</source>
        <translation>Kamasutra-Chiffre knacken</translation>
    </message>
    <message>
        <source>Cipher text</source>
        <translation>Geheimtext</translation>
    </message>
    <message>
        <source>Type, paste or drop the cipher text here, or open a file.</source>
        <translation>Geheimtext hier eingeben, einfügen oder hineinziehen, oder eine Datei öffnen.</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Klartext</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>&amp;Lock pair</source>
        <translation>Paar &amp;festhalten</translation>
    </message>
    <message>
        <source>Lock pair</source>
        <translation>Paar festhalten</translation>
    </message>
    <message>
        <source>Keep the pair of the letter chosen last: the search does not change it</source>
        <translation>Das Paar des zuletzt gewählten Buchstabens festhalten: die Suche ändert es nicht</translation>
    </message>
    <message>
        <source>Choose a letter, then the letter it reads as: click both, or type the second.</source>
        <translation>Einen Buchstaben wählen, dann den, als der er gelesen wird: beide anklicken oder den zweiten tippen.</translation>
    </message>
    <message>
        <source>Best candidates</source>
        <translation>Beste Kandidaten</translation>
    </message>
    <message>
        <source>Take candidate %1</source>
        <translation>Kandidat %1 übernehmen</translation>
    </message>
    <message>
        <source>Known word</source>
        <translation>Bekanntes Wort</translation>
    </message>
    <message>
        <source>A word the plain text holds: only keys under which it does are searched</source>
        <translation>Ein Wort des Klartexts: gesucht werden nur Schlüssel, unter denen er es enthält</translation>
    </message>
    <message>
        <source>&amp;Known word</source>
        <translation>&amp;Bekanntes Wort</translation>
    </message>
    <message>
        <source>&amp;Use word breaks</source>
        <translation>&amp;Wortgrenzen nutzen</translation>
    </message>
    <message>
        <source>Use word breaks</source>
        <translation>Wortgrenzen nutzen</translation>
    </message>
    <message>
        <source>Read the text&apos;s spaces and punctuation as the breaks between its words, which the search scores</source>
        <translation>Leerzeichen und Satzzeichen des Texts als Grenzen seiner Wörter lesen, die die Suche bewertet</translation>
    </message>
    <message>
        <source>Search time in seconds</source>
        <translation>Suchzeit in Sekunden</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Time</source>
        <translation>&amp;Zeit</translation>
    </message>
    <message>
        <source>Crack</source>
        <translation>Knacken</translation>
    </message>
    <message>
        <source>search on</source>
        <translation>weiter suchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancel the search</source>
        <translation>Suche abbrechen</translation>
    </message>
    <message>
        <source>Search progress</source>
        <translation>Fortschritt der Suche</translation>
    </message>
    <message>
        <source>Reading the letter model…</source>
        <translation>Das Buchstabenmodell wird gelesen…</translation>
    </message>
    <message>
        <source>Copy key</source>
        <translation>Schlüssel kopieren</translation>
    </message>
    <message>
        <source>Copy plain text</source>
        <translation>Klartext kopieren</translation>
    </message>
    <message>
        <source>Candidates:</source>
        <translation>Kandidaten:</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open file…</source>
        <translation>Datei ö&amp;ffnen…</translation>
    </message>
    <message>
        <source>Save &amp;plain text…</source>
        <translation>&amp;Klartext speichern…</translation>
    </message>
    <message>
        <source>Save &amp;chart…</source>
        <translation>D&amp;iagramm speichern…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Copy &amp;key</source>
        <translation>&amp;Schlüssel kopieren</translation>
    </message>
    <message>
        <source>Copy plain &amp;text</source>
        <translation>&amp;Klartext kopieren</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suche</translation>
    </message>
    <message>
        <source>&amp;Crack</source>
        <translation>&amp;Knacken</translation>
    </message>
    <message>
        <source>&amp;search on</source>
        <translation>&amp;weiter suchen</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>The letter model %1 cannot be read: there is not enough memory.</source>
        <translation>Das Buchstabenmodell %1 kann nicht gelesen werden: der Speicher reicht nicht.</translation>
    </message>
    <message>
        <source>Cracking is not available. %1</source>
        <translation>Knacken ist nicht möglich. %1</translation>
    </message>
    <message>
        <source>The pair of %1 is locked: unlock it first.</source>
        <translation>Das Paar von %1 ist festgehalten: erst lösen.</translation>
    </message>
    <message>
        <source>Pair %1 with %2</source>
        <translation>%1 mit %2 paaren</translation>
    </message>
    <message>
        <source>Lock %1%2</source>
        <translation>%1%2 festhalten</translation>
    </message>
    <message>
        <source>Unlock %1%2</source>
        <translation>%1%2 lösen</translation>
    </message>
    <message>
        <source>The known word fits nowhere in the cipher text with the locked pairs.</source>
        <translation>Das bekannte Wort passt mit den festgehaltenen Paaren nirgends in den Geheimtext.</translation>
    </message>
    <message>
        <source>The known word fits nowhere in the cipher text.</source>
        <translation>Das bekannte Wort passt nirgends in den Geheimtext.</translation>
    </message>
    <message>
        <source>Searching…</source>
        <translation>Suche läuft…</translation>
    </message>
    <message>
        <source>sure</source>
        <translation>sicher</translation>
    </message>
    <message>
        <source>not sure</source>
        <translation>nicht sicher</translation>
    </message>
    <message>
        <source>The search was cancelled.</source>
        <translation>Die Suche wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The plain text does not read as German.</source>
        <translation>Der Klartext liest sich nicht wie Deutsch.</translation>
    </message>
    <message>
        <source>Uncertain pairs: %1.</source>
        <translation>Unsichere Paare: %1.</translation>
    </message>
    <message>
        <source>Climbs from random keys: %1.</source>
        <translation>Aufstiege von zufälligen Schlüsseln: %1.</translation>
    </message>
    <message>
        <source>%1. score %2: %3</source>
        <translation>%1. Bewertung %2: %3</translation>
    </message>
    <message>
        <source>Uncertain pair %1: take the other reading (%2)</source>
        <translation>Unsicheres Paar %1: andere Lesart übernehmen (%2)</translation>
    </message>
    <message>
        <source>Take the other reading of the uncertain pair %1</source>
        <translation>Andere Lesart des unsicheren Paars %1 übernehmen</translation>
    </message>
    <message>
        <source>Reads %1 instead</source>
        <translation>Liest stattdessen %1</translation>
    </message>
    <message>
        <source>Other reading of %1</source>
        <translation>Andere Lesart von %1</translation>
    </message>
    <message>
        <source>Search the key (Ctrl+Return)</source>
        <translation>Den Schlüssel suchen (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>The search needs at least %1 letters.</source>
        <translation>Die Suche braucht mindestens %1 Buchstaben.</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2.</source>
        <translation>%1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>%1 is larger than %2 MB, the most this window takes.</source>
        <translation>%1 ist größer als %2 MB, mehr nimmt dieses Fenster nicht.</translation>
    </message>
    <message>
        <source>%1 is not a text file: it holds binary data.</source>
        <translation>%1 ist keine Textdatei: sie enthält Binärdaten.</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>%1 – Kamasutra-Chiffre knacken</source>
        <translation>%1 – Kamasutra-Chiffre knacken</translation>
    </message>
    <message>
        <source>Save plain text</source>
        <translation>Klartext speichern</translation>
    </message>
    <message>
        <source>%1 cannot be saved: %2.</source>
        <translation>%1 kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Save chart</source>
        <translation>Diagramm speichern</translation>
    </message>
    <message>
        <source>%1 cannot be saved.</source>
        <translation>%1 kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>PNG image (*.png);;SVG drawing (*.svg)</source>
        <translation>PNG-Bild (*.png);;SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Kamasutra-Chiffre knacken %1: breaks the Kamasutra cipher, whose key is 13 pairs of letters, from the cipher text alone.</source>
        <translation>Kamasutra-Chiffre knacken %1: bricht die Kamasutra-Chiffre, deren Schlüssel 13 Buchstabenpaare sind, allein aus dem Geheimtext.</translation>
    </message>
    <message>
        <source>A cipher text to open.</source>
        <translation>Ein Geheimtext, der geöffnet wird.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>The key has been changed since the search: its verdict was for the key it found, candidate 1.</source>
        <translation>Der Schlüssel wurde seit der Suche geändert: ihr Urteil galt dem Schlüssel, den sie fand, Kandidat 1.</translation>
    </message>
    <message>
        <source>Breaks the Kamasutra cipher from the cipher text alone, in a window: the letters beside German&apos;s, the key as 13 pairs set by hand or by the search, and the plain text.
It takes the options of every Qt application too, such as -platform NAME and -style NAME; man kamasutra-knacken describes them.</source>
        <translation>Bricht die Kamasutra-Chiffre allein aus dem Geheimtext, in einem Fenster: die Buchstaben neben denen des Deutschen, der Schlüssel als 13 Paare, von Hand oder von der Suche gesetzt, und der Klartext.
Das Programm nimmt auch die Optionen jedes Qt-Programms, etwa -platform NAME und -style NAME; man kamasutra-knacken beschreibt sie.</translation>
    </message>
</context>
<context>
    <name>KeyGrid</name>
    <message>
        <source>Lock pair</source>
        <translation>Paar festhalten</translation>
    </message>
    <message>
        <source>no key yet</source>
        <translation>noch kein Schlüssel</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>festgehalten</translation>
    </message>
    <message>
        <source>uncertain pair</source>
        <translation>unsicheres Paar</translation>
    </message>
    <message>
        <source>not decided by the text</source>
        <translation>vom Text nicht bestimmt</translation>
    </message>
    <message>
        <source>%1, paired with %2</source>
        <translation>%1, gepaart mit %2</translation>
    </message>
</context>
<context>
    <name>LetterChart</name>
    <message>
        <source>Index of coincidence %1 (random letters %2)</source>
        <translation>Koinzidenzindex %1 (zufällige Buchstaben %2)</translation>
    </message>
    <message>
        <source>Index of coincidence %1 (German %2, random letters %3)</source>
        <translation>Koinzidenzindex %1 (Deutsch %2, zufällige Buchstaben %3)</translation>
    </message>
    <message>
        <source>Cipher text, beside German&apos;s letters of the same rank</source>
        <translation>Geheimtext, neben den Buchstaben des Deutschen vom gleichen Rang</translation>
    </message>
    <message>
        <source>Cipher text</source>
        <translation>Geheimtext</translation>
    </message>
    <message>
        <source>Plain text, beside German&apos;s share of each letter</source>
        <translation>Klartext, neben dem Anteil jedes Buchstabens im Deutschen</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Klartext</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Anteil</translation>
    </message>
    <message>
        <source>German&apos;s share at this rank</source>
        <translation>Anteil im Deutschen auf diesem Rang</translation>
    </message>
    <message>
        <source>Plain letter</source>
        <translation>Klartextbuchstabe</translation>
    </message>
    <message>
        <source>Its share in the plain text</source>
        <translation>Sein Anteil im Klartext</translation>
    </message>
    <message>
        <source>Its share in German</source>
        <translation>Sein Anteil im Deutschen</translation>
    </message>
    <message>
        <source>Rank %1</source>
        <translation>Rang %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
</context>
<context>
    <name>ModelProblem</name>
    <message>
        <source>checksum mismatch: the file is damaged</source>
        <translation>Prüfsumme stimmt nicht: die Datei ist beschädigt</translation>
    </message>
    <message>
        <source>language model version %s, this program reads version %s</source>
        <translation>Sprachmodell der Version %s, dieses Programm liest Version %s</translation>
    </message>
    <message>
        <source>not a language model file of this program</source>
        <translation>keine Sprachmodell-Datei dieses Programms</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>truncated</source>
        <translation>abgeschnitten</translation>
    </message>
    <message>
        <source>The letter model %1 cannot be used: %2.</source>
        <translation>Das Buchstabenmodell %1 ist nicht zu gebrauchen: %2.</translation>
    </message>
</context>
</TS>
