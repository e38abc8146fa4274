# Writes lang/<Language>.lan from the table below: UTF-8 with a byte-order mark, CR LF line ends.
# Chatvault starts Clipferry with its own language file, so the sections of Clipferry's forms and
# [AppRes] are also written into recorder/data/langs/<Language>.lan (their [LibRes] stays Chatvault's).
# Run by hand after a change to the table (the files are sources of the repository).
import pathlib

LANGS = ["English", "German", "French"]
INFO = {"English": ("1.0", "Clipferry team"), "German": ("1.0", "Clipferry-Team"),
        "French": ("1.0", "Équipe Clipferry")}

# (section, key): (English, German, French)
TEXTS = [
    ("AppRes", "AppName", ("Clipferry", "Clipferry", "Clipferry")),
    ("AppRes", "CFY_Done", ("Upload Successfully!", "Hochladen erfolgreich!", "Envoi réussi !")),
    ("AppRes", "CFY_FileNotExists", ("The file does not exist, please select another one.",
                                     "Die Datei existiert nicht, bitte wählen Sie eine andere.",
                                     "Le fichier n'existe pas, veuillez en choisir un autre.")),
    ("AppRes", "CFY_Failed", ("Upload failed.", "Hochladen fehlgeschlagen.", "L'envoi a échoué.")),
    ("AppRes", "CFY_InfoSetting", ("Video Info Setting...", "Videoangaben...", "Informations de la vidéo...")),
    ("AppRes", "CFY_InputFileName", ("Please select a file to upload.", "Bitte wählen Sie eine Datei zum Hochladen.",
                                     "Veuillez choisir un fichier à envoyer.")),
    ("AppRes", "CFY_InputPassword", ("Please enter Password.", "Bitte geben Sie das Kennwort ein.",
                                     "Veuillez saisir le mot de passe.")),
    ("AppRes", "CFY_InputTitle", ("Please enter the video title", "Bitte geben Sie den Titel des Videos ein",
                                  "Veuillez saisir le titre de la vidéo")),
    ("AppRes", "CFY_InputUserName", ("Please enter User Name.", "Bitte geben Sie den Benutzernamen ein.",
                                     "Veuillez saisir le nom d'utilisateur.")),
    ("AppRes", "CFY_Logining", ("Signing in...", "Anmeldung...", "Connexion...")),
    ("AppRes", "CFY_SelectCategory", ("Please select a category!", "Bitte wählen Sie eine Kategorie!",
                                      "Veuillez choisir une catégorie !")),
    ("AppRes", "CFY_Uploading", ("Uploading...", "Wird hochgeladen...", "Envoi en cours...")),
    ("AppRes", "CFY_CancelledAfterSend", ('The upload was cancelled after the whole video had been sent: the video service may still keep it. Please look among your videos on the service before uploading again.',
                     'Das Hochladen wurde abgebrochen, nachdem das ganze Video gesendet war: der Videodienst behält es womöglich trotzdem. Bitte sehen Sie in Ihren Videos beim Dienst nach, bevor Sie erneut hochladen.',
                     "L'envoi a été annulé alors que toute la vidéo était déjà partie : le service vidéo la garde peut-être. Veuillez vérifier vos vidéos sur le service avant de la renvoyer.")),
    ("AppRes", "CFY_ErrorBadReply", ("The video service's answer could not be read. Please try again later.",
                     'Die Antwort des Videodienstes war nicht lesbar. Bitte versuchen Sie es später erneut.',
                     'La réponse du service vidéo est illisible. Veuillez réessayer plus tard.')),
    ("AppRes", "CFY_ErrorFileRead", ('The file "{1}" cannot be read ({2}). Please check that it exists and is not in use.',
                     'Die Datei "{1}" kann nicht gelesen werden ({2}). Bitte prüfen Sie, ob sie vorhanden ist und nicht verwendet wird.',
                     'Le fichier "{1}" ne peut pas être lu ({2}). Veuillez vérifier qu\'il existe et qu\'il n\'est pas utilisé.')),
    ("AppRes", "CFY_ErrorNetwork", ('The video service cannot be reached. Please check the network connection and try again.',
                     'Der Videodienst ist nicht erreichbar. Bitte prüfen Sie die Netzwerkverbindung und versuchen Sie es erneut.',
                     'Le service vidéo est injoignable. Veuillez vérifier la connexion réseau et réessayer.')),
    ("AppRes", "CFY_ErrorNoReply", ('The video service did not answer. Please try again later.',
                     'Der Videodienst hat nicht geantwortet. Bitte versuchen Sie es später erneut.',
                     "Le service vidéo n'a pas répondu. Veuillez réessayer plus tard.")),
    ("AppRes", "CFY_ErrorNoVideoId", ('The video service took the upload but named no new video. Please look among your videos on the service before uploading again.',
                     'Der Videodienst hat das Hochladen angenommen, aber kein neues Video genannt. Bitte sehen Sie in Ihren Videos beim Dienst nach, bevor Sie erneut hochladen.',
                     "Le service vidéo a reçu l'envoi mais n'a nommé aucune nouvelle vidéo. Veuillez vérifier vos vidéos sur le service avant de renvoyer.")),
    ("AppRes", "CFY_ErrorSignIn", ('Signing in failed: the video service answered {1} ({2}). Please check the account name and password.',
                     'Die Anmeldung ist fehlgeschlagen: der Videodienst antwortete {1} ({2}). Bitte prüfen Sie Benutzername und Kennwort.',
                     "La connexion a échoué : le service vidéo a répondu {1} ({2}). Veuillez vérifier le nom d'utilisateur et le mot de passe.")),
    ("AppRes", "CFY_ErrorStatus", ('The video service did not take the video: it answered {1} ({2}). Please try again later.',
                     'Der Videodienst hat das Video nicht angenommen: er antwortete {1} ({2}). Bitte versuchen Sie es später erneut.',
                     "Le service vidéo n'a pas accepté la vidéo : il a répondu {1} ({2}). Veuillez réessayer plus tard.")),
    ("AppRes", "CFY_ErrorTooLarge", ('The file "{1}" is larger than 4 GiB, the largest video the service takes. Please choose a shorter recording.',
                     'Die Datei "{1}" ist größer als 4 GiB, das größte Video, das der Dienst annimmt. Bitte wählen Sie eine kürzere Aufnahme.',
                     'Le fichier "{1}" dépasse 4 Gio, la plus grande vidéo que le service accepte. Veuillez choisir un enregistrement plus court.')),
    ("AppRes", "CFY_PhotoErrorBadReply", ("The photo service's answer could not be read. Please try again later.",
                     'Die Antwort des Fotodienstes war nicht lesbar. Bitte versuchen Sie es später erneut.',
                     'La réponse du service photo est illisible. Veuillez réessayer plus tard.')),
    ("AppRes", "CFY_PhotoErrorNetwork", ('The photo service cannot be reached. Please check the network connection and try again.',
                     'Der Fotodienst ist nicht erreichbar. Bitte prüfen Sie die Netzwerkverbindung und versuchen Sie es erneut.',
                     'Le service photo est injoignable. Veuillez vérifier la connexion réseau et réessayer.')),
    ("AppRes", "CFY_PhotoErrorNoReply", ('The photo service did not answer. Please try again later.',
                     'Der Fotodienst hat nicht geantwortet. Bitte versuchen Sie es später erneut.',
                     "Le service photo n'a pas répondu. Veuillez réessayer plus tard.")),
    ("AppRes", "CFY_PhotoErrorRefused", ('The photo service did not take the picture. Please try again later.',
                     'Der Fotodienst hat das Bild nicht angenommen. Bitte versuchen Sie es später erneut.',
                     "Le service photo n'a pas accepté l'image. Veuillez réessayer plus tard.")),
    ("AppRes", "CFY_PhotoErrorStatus", ('The photo service did not take the picture: it answered {1} ({2}). Please try again later.',
                     'Der Fotodienst hat das Bild nicht angenommen: er antwortete {1} ({2}). Bitte versuchen Sie es später erneut.',
                     "Le service photo n'a pas accepté l'image : il a répondu {1} ({2}). Veuillez réessayer plus tard.")),
    ("AppRes", "CFY_UploadError", ("Upload Failed!", "Hochladen fehlgeschlagen!", "Échec de l'envoi !")),
    ("AppRes", "CFY_SettingsForYouAlone", (
        "You may not change the settings shared by all users of this computer, so Clipferry keeps its settings "
        "for you alone.",
        "Sie dürfen die gemeinsamen Einstellungen aller Benutzer dieses Computers nicht ändern. Clipferry speichert "
        "seine Einstellungen daher nur für Sie.",
        "Vous n'avez pas le droit de modifier les réglages communs à tous les utilisateurs de cet ordinateur : "
        "Clipferry conserve donc ses réglages pour vous seul.")),
    ("AppRes", "CFY_SettingsNotSaved", (
        "Clipferry cannot save its settings in this file:<BR>{1}<BR><BR>{2}<BR><BR>Clipferry goes on with your "
        "settings until it ends, but changes are not kept. Make sure the file is not read-only, not held open by "
        "another program, and that the disk has free space.",
        "Clipferry kann seine Einstellungen nicht in dieser Datei speichern:<BR>{1}<BR><BR>{2}<BR><BR>Clipferry "
        "arbeitet bis zum Beenden mit Ihren Einstellungen weiter, Änderungen werden aber nicht gespeichert. Stellen "
        "Sie sicher, dass die Datei nicht schreibgeschützt ist, von keinem anderen Programm offen gehalten wird und "
        "der Datenträger freien Platz hat.",
        "Clipferry ne peut pas enregistrer ses réglages dans ce fichier :<BR>{1}<BR><BR>{2}<BR><BR>Clipferry "
        "continue avec vos réglages jusqu'à sa fermeture, mais les modifications ne sont pas conservées. Vérifiez "
        "que le fichier n'est pas en lecture seule, qu'aucun autre programme ne le garde ouvert et que le disque a "
        "de la place libre.")),
    ("AppRes", "CFY_Youtube.Caption", ("Upload to Youtube", "Auf Youtube hochladen", "Envoyer sur Youtube")),
    ("AppRes", "CFY_Photo.Caption", ("Upload to Website", "Auf die Website hochladen", "Envoyer sur le site")),
    ("LibRes", "TfrmKitUpdateForm.Caption", ("Check for Update", "Nach Aktualisierung suchen",
                                             "Rechercher une mise à jour")),
    ("LibRes", "btnOk.Caption", ("&OK", "&OK", "&OK")),
    ("LibRes", "btnCancel.Caption", ("&Cancel", "&Abbrechen", "&Annuler")),
    ("LibRes", "cbAutoCheckUpdate.Caption", ("&Auto Check Update", "&Automatisch nach Aktualisierungen suchen",
                                             "Rechercher &automatiquement les mises à jour")),
    ("LibRes", "Update.Connecting", ("Connecting...", "Verbindung wird hergestellt...", "Connexion...")),
    ("LibRes", "Update.NetError", ("The update server cannot be reached. Please try again later.",
                                   "Der Aktualisierungsserver ist nicht erreichbar. Bitte versuchen Sie es später.",
                                   "Le serveur de mise à jour est injoignable. Veuillez réessayer plus tard.")),
    ("LibRes", "Update.LastVersionAlready", ("You already have the latest version of {AppName}.",
                                             "Sie haben bereits die neueste Version von {AppName}.",
                                             "Vous avez déjà la dernière version de {AppName}.")),
    ("LibRes", "lblTimer.Caption", ("This window will close in {1} sec(s)...",
                                    "Dieses Fenster schließt sich in {1} Sek. ...",
                                    "Cette fenêtre se fermera dans {1} s...")),
    ("TCFY_MainForm", "lblUserName.Caption", ("User Name", "Benutzername", "Nom d'utilisateur")),
    ("TCFY_MainForm", "lblPassword.Caption", ("Password", "Kennwort", "Mot de passe")),
    ("TCFY_MainForm", "lblRegister.Caption", ("Sign Up", "Registrieren", "S'inscrire")),
    ("TCFY_MainForm", "cbRememberMe.Caption", ("Remember me", "Angemeldet bleiben", "Se souvenir de moi")),
    ("TCFY_MainForm", "lblFN.Caption", ("File Location", "Datei", "Fichier")),
    ("TCFY_MainForm", "btnBrowse.Caption", ("Browse...", "Durchsuchen...", "Parcourir...")),
    ("TCFY_MainForm", "lblTitle.Caption", ("Title", "Titel", "Titre")),
    ("TCFY_MainForm", "lblTags.Caption", ("Tags", "Stichwörter", "Mots-clés")),
    ("TCFY_MainForm", "lblDesc.Caption", ("Description", "Beschreibung", "Description")),
    ("TCFY_MainForm", "lblCategory.Caption", ("Category", "Kategorie", "Catégorie")),
    ("TCFY_MainForm", "lbPrivacy.Caption", ("Privacy", "Sichtbarkeit", "Confidentialité")),
    ("TCFY_MainForm", "cbPrivacy.Items", ("Share<BR>Private", "Öffentlich<BR>Privat", "Public<BR>Privé")),
    ("TCFY_MainForm", "cbShareonWeb.Caption", ("Share On Website", "Auf der Website teilen", "Partager sur le site")),
    ("TCFY_MainForm", "btnUpload.Caption", ("&Upload", "&Hochladen", "&Envoyer")),
    ("TCFY_MainForm", "btnCancel.Caption", ("&Close", "&Schließen", "&Fermer")),
    ("TCFY_MainForm", "dlgOpen.Title", ("Open file", "Datei öffnen", "Ouvrir un fichier")),
    ("TCFY_MainForm", "dlgOpen.Filter", ("Videos|*.avi;*.mpg;*.mpeg;*.mp4;*.wmv;*.mov;*.flv;*.3gp;*.mkv|All files|*.*",
                                         "Videos|*.avi;*.mpg;*.mpeg;*.mp4;*.wmv;*.mov;*.flv;*.3gp;*.mkv|Alle Dateien|*.*",
                                         "Vidéos|*.avi;*.mpg;*.mpeg;*.mp4;*.wmv;*.mov;*.flv;*.3gp;*.mkv|Tous les fichiers|*.*")),
    ("TCFY_YAPIUploader", "CFY_YAPIUploader.Caption", ("Upload", "Hochladen", "Envoi")),
    ("TCFY_YAPIUploader", "lblInfo.Caption", ("Ready for uploading...", "Bereit zum Hochladen...", "Prêt pour l'envoi...")),
    ("TCFY_YAPIUploader", "btnCancel.Caption", ("&Cancel", "&Abbrechen", "&Annuler")),
    ("TCFY_YAPIUploader", "btnDone.Caption", ("&Done", "&Fertig", "&Terminé")),
    ("TCFY_YAPIUploader", "cbMyVideo.Caption", ("Open My Videos on YouTube", "Meine Videos auf YouTube öffnen",
                                                "Ouvrir mes vidéos sur YouTube")),
    ("TCFY_PhotoUploader", "CFY_PhotoUploader.Caption", ("Upload", "Hochladen", "Envoi")),
    ("TCFY_PhotoUploader", "lblInfo.Caption", ("Ready for uploading...", "Bereit zum Hochladen...", "Prêt pour l'envoi...")),
    ("TCFY_PhotoUploader", "btnCancel.Caption", ("&Cancel", "&Abbrechen", "&Annuler")),
    ("TCFY_PhotoUploader", "btnDone.Caption", ("&Done", "&Fertig", "&Terminé")),
    ("TCFY_PhotoUploader", "cbMyVideo.Caption", ("View Uploaded Info", "Hochgeladenes ansehen",
                                                 "Voir l'envoi")),
    # The file, folder and colour dialogs of the skinning library; Chatvault's files carry the same
    # texts in their [skinres].
    ("SkinRes", 'MSG_BTN_OK', ('OK', 'OK', 'OK')),
    ("SkinRes", 'MSG_BTN_CANCEL', ('Cancel', 'Abbrechen', 'Annuler')),
    ("SkinRes", 'MSG_BTN_OPEN', ('&Open', 'Ö&ffnen', '&Ouvrir')),
    ("SkinRes", 'MSG_BTN_SAVE', ('&Save', '&Speichern', '&Enregistrer')),
    ("SkinRes", 'MSG_BTN_BACK_HINT', ('Go to last folder visited', 'Zum zuletzt besuchten Ordner', 'Revenir au dernier dossier visité')),
    ("SkinRes", 'MSG_BTN_UP_HINT', ('Up one level', 'Eine Ebene höher', 'Dossier parent')),
    ("SkinRes", 'MSG_BTN_NEWFOLDER_HINT', ('Create new folder', 'Neuen Ordner erstellen', 'Créer un nouveau dossier')),
    ("SkinRes", 'MSG_BTN_VIEWMENU_HINT', ('View menu', 'Menü Ansicht', 'Menu Affichage')),
    ("SkinRes", 'MSG_FILENAME', ('File name:', 'Dateiname:', 'Nom :')),
    ("SkinRes", 'MSG_FILETYPE', ('File type:', 'Dateityp:', 'Type :')),
    ("SkinRes", 'MSG_NEWFOLDER', ('New folder', 'Neuer Ordner', 'Nouveau dossier')),
    ("SkinRes", 'MSG_LV_DETAILS', ('Details', 'Details', 'Détails')),
    ("SkinRes", 'MSG_LV_ICON', ('Large icons', 'Große Symbole', 'Grandes icônes')),
    ("SkinRes", 'MSG_LV_SMALLICON', ('Small icons', 'Kleine Symbole', 'Petites icônes')),
    ("SkinRes", 'MSG_LV_LIST', ('List', 'Liste', 'Liste')),
    ("SkinRes", 'MSG_OVERWRITE', ('Do you want to overwrite old file?', 'Möchten Sie die vorhandene Datei ersetzen?', 'Voulez-vous remplacer le fichier existant ?')),
    ("SkinRes", 'FLV_NAME', ('Name', 'Name', 'Nom')),
    ("SkinRes", 'FLV_SIZE', ('Size', 'Größe', 'Taille')),
    ("SkinRes", 'FLV_TYPE', ('Type', 'Typ', 'Type')),
    ("SkinRes", 'FLV_LOOKIN', ('Look in:<SP>', 'Suchen in:<SP>', 'Regarder dans :<SP>')),
    ("SkinRes", 'FLV_MODIFIED', ('Modified', 'Geändert am', 'Modifié le')),
    ("SkinRes", 'MSG_PATH_TOOLONG', ('The path is longer than the file system allows.', 'Der Pfad ist länger, als das Dateisystem erlaubt.', 'Le chemin est plus long que le système de fichiers ne le permet.')),
    ("SkinRes", 'MSG_NAME_EMPTY', ('The file name is empty.', 'Der Dateiname ist leer.', 'Le nom de fichier est vide.')),
    ("SkinRes", 'MSG_PATH_EMPTYFOLDER', ('The path holds an empty folder name.', 'Der Pfad enthält einen leeren Ordnernamen.', 'Le chemin contient un nom de dossier vide.')),
    ("SkinRes", 'MSG_NAME_BADCHARS', ('A file name cannot contain any of these characters: < > : " / | ? *', 'Ein Dateiname darf keines dieser Zeichen enthalten: < > : " / | ? *', 'Un nom de fichier ne peut contenir aucun de ces caractères : < > : " / | ? *')),
    ("SkinRes", 'MSG_NAME_BADEND', ('A file name cannot end in a blank or a dot.', 'Ein Dateiname darf nicht auf ein Leerzeichen oder einen Punkt enden.', 'Un nom de fichier ne peut pas se terminer par une espace ou un point.')),
    ("SkinRes", 'MSG_NAME_DEVICE', ('"{1}" is reserved for a device.', '„{1}“ ist einem Gerät vorbehalten.', '« {1} » est réservé à un périphérique.')),
    ("SkinRes", 'MSG_NOTDISKFOLDER_SAVE', ('"{1}" is not a folder on a disk; choose one to save into.', '„{1}“ ist kein Ordner auf einem Datenträger; wählen Sie einen Ordner zum Speichern.', "« {1} » n'est pas un dossier d'un disque ; choisissez un dossier où enregistrer.")),
    ("SkinRes", 'MSG_NOTDISKFOLDER_OPEN', ('"{1}" is not a folder on a disk; choose one to open from.', '„{1}“ ist kein Ordner auf einem Datenträger; wählen Sie den Ordner der Datei.', "« {1} » n'est pas un dossier d'un disque ; choisissez le dossier du fichier.")),
    ("SkinRes", 'MSG_FOLDER_MISSING', ('The folder "{1}" does not exist.', 'Der Ordner „{1}“ existiert nicht.', "Le dossier « {1} » n'existe pas.")),
    ("SkinRes", 'MSG_FILE_MISSING', ('The file "{1}" does not exist. Check the name, or choose a file from the list.', 'Die Datei „{1}“ existiert nicht. Prüfen Sie den Namen oder wählen Sie eine Datei aus der Liste.', "Le fichier « {1} » n'existe pas. Vérifiez le nom ou choisissez un fichier dans la liste.")),
    ("SkinRes", 'MSG_FOLDER_NOTCREATED', ('The folder "{1}" cannot be created.', 'Der Ordner „{1}“ kann nicht erstellt werden.', 'Impossible de créer le dossier « {1} ».')),
    ("SkinRes", 'COLORGRID_CAP', ('Basic colors', 'Grundfarben', 'Couleurs de base')),
    ("SkinRes", 'CUSTOMCOLORGRID_CAP', ('Custom colors', 'Eigene Farben', 'Mes couleurs')),
    ("SkinRes", 'ADDCUSTOMCOLORBUTTON_CAP', ('Add to Custom Colors', 'Eigene Farbe hinzufügen', 'Ajouter à mes couleurs')),
    ("SkinRes", 'MORECOLORS', ('More colors...', 'Weitere Farben...', 'Autres couleurs...')),
    ("SkinRes", 'AUTOCOLOR', ('Automatic', 'Automatisch', 'Automatique')),
    ("SkinRes", 'CUSTOMCOLOR', ('Custom...', 'Benutzerdefiniert...', 'Personnalisée...')),
]


def write(folder: pathlib.Path, index: int, language: str) -> None:
    version, translator = INFO[language]
    lines = ["[Info]", f"Language={language}", f"Translator={translator}", f"Version={version}"]
    section = None
    for sec, key, texts in TEXTS:
        if sec != section:
            lines += ["", f"[{sec}]"]
            section = sec
        lines.append(f"{key}={texts[index]}")
    (folder / f"{language}.lan").write_bytes(("\r\n".join(lines) + "\r\n").encode("utf-8-sig"))


HANDED_OVER = ["AppRes", "TCFY_MainForm", "TCFY_YAPIUploader", "TCFY_PhotoUploader"]
HANDED_OVER_NOTE = "; Clipferry's texts, for the uploader that Chatvault starts (uploader/data/make_lang.py)."


def write_into_chatvault(file: pathlib.Path, index: int) -> None:
    """Replaces the handed-over sections at the end of one of Chatvault's files (LF line ends)."""
    text = file.read_bytes().decode("utf-8-sig")
    kept, skipping = [], False
    for line in text.split("\n"):
        if line == HANDED_OVER_NOTE:
            continue
        if line.startswith("["):
            skipping = line.strip("[] \r") in HANDED_OVER
        if not skipping:
            kept.append(line)
    while kept and not kept[-1].strip():
        kept.pop()
    lines = kept + ["", HANDED_OVER_NOTE]
    section = None
    for sec, key, texts in TEXTS:
        if sec not in HANDED_OVER:
            continue
        if sec != section:
            lines += [f"[{sec}]"] if section is None else ["", f"[{sec}]"]
            section = sec
        lines.append(f"{key}={texts[index]}")
    file.write_bytes(("\n".join(lines) + "\n").encode("utf-8-sig"))


if __name__ == "__main__":
    here = pathlib.Path(__file__).parent
    out = here / "lang"
    out.mkdir(exist_ok=True)
    for i, lang in enumerate(LANGS):
        write(out, i, lang)
        write_into_chatvault(here.parent.parent / "recorder" / "data" / "langs" / f"{lang}.lan", i)
