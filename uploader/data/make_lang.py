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
    ("AppRes", "CFY_UploadError", ("Upload Failed!", "Hochladen fehlgeschlagen!", "Échec de l'envoi !")),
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
