<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AppTexts</name>
    <message>
        <source>Shows and applies the Kamasutra cipher in a window: ROT 13 through permutations of the alphabet.
It takes the options of every Qt application too, such as -platform NAME and -style NAME; man kamasutra-chiffre describes them.</source>
        <translation>Zeigt und wendet die Kamasutra-Chiffre in einem Fenster an: ROT 13 durch Permutationen des Alphabets.
Das Programm nimmt auch die Optionen jedes Qt-Programms, etwa -platform NAME und -style NAME; man kamasutra-chiffre beschreibt sie.</translation>
    </message>
</context>
</TS>
