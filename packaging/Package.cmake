# The Debian package, built by `cpack` or the `package` target from what `cmake --install` puts
# in place.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kamasutra-chiffre)
set(CPACK_PACKAGE_VENDOR "Kamasutra-Chiffre")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kamasutra cipher: ROT 13 through permutations of the alphabet")
set(CPACK_PACKAGE_DESCRIPTION "A desktop program that shows and applies the Kamasutra cipher.
The key is a permutation of the 26 letters A-Z in two rows of 13; every
letter of a text is swapped with the letter in the same column of the other
row. The program cleans a German text, draws or takes a key, encodes and
decodes, and shows texts in groups of five letters. The command-line
program kamasutra does the same for files of any size. A second window,
kamasutra-knacken, breaks the cipher from the cipher text alone: the letters
beside German's, the key's pairs set by hand or by the search, and the plain
text.")
set(KC_PACKAGE_MAINTAINER "Kamasutra-Chiffre developers"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${KC_PACKAGE_MAINTAINER}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
# dpkg-shlibdeps finds the libraries; the faces the window asks for come from the font package,
# Qt's own texts in the user's language (the text boxes' menus) from the translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# The system's reasons in the command line's German messages ("Datei oder Verzeichnis nicht
# gefunden"); without them those reasons stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libc-l10n")

include(CPack)
