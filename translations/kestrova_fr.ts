<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>kestrova::CommandLine</name>
    <message>
        <source>%1 is missing</source>
        <translation>%1 est absent</translation>
    </message>
    <message>
        <source>cannot reach the session bus: %1</source>
        <translation>impossible de joindre le bus de session : %1</translation>
    </message>
    <message>
        <source>cannot read the settings store %1: %2</source>
        <translation>impossible de lire le stockage des paramètres %1 : %2</translation>
    </message>
    <message>
        <source>Give --remaining or --watch, not both.</source>
        <translation>Indiquez --remaining ou --watch, pas les deux.</translation>
    </message>
    <message>
        <source>The option &apos;--%1&apos; goes with --remaining or --watch.</source>
        <translation>L’option « --%1 » va avec --remaining ou --watch.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Argument inattendu « %1 ».</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Essayez « %1 --help » pour plus d’informations.</translation>
    </message>
    <message>
        <source>could not write the output.</source>
        <translation>impossible d’écrire la sortie.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --form: give 1, 2, 3 or 4.</source>
        <translation>Valeur « %1 » incorrecte pour --form : indiquez 1, 2, 3 ou 4.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --timer: give 0 to 9.</source>
        <translation>Valeur « %1 » incorrecte pour --timer : indiquez de 0 à 9.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --repeat: give a rule such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>Valeur « %1 » incorrecte pour --repeat : indiquez une règle comme daily, weekly:fri, monthly, yearly ou every:2w.</translation>
    </message>
    <message>
        <source>Bad value &apos;%1&apos; for --heads-up: give 0 to %2 minutes.</source>
        <translation>Valeur « %1 » incorrecte pour --heads-up : indiquez de 0 à %2 minutes.</translation>
    </message>
    <message>
        <source>The command &apos;%1&apos; takes no option &apos;%2&apos;.</source>
        <translation>La commande « %1 » n’accepte pas l’option « %2 ».</translation>
    </message>
    <message>
        <source>Say when: set WHEN.</source>
        <translation>Dites quand : set WHEN.</translation>
    </message>
    <message>
        <source>Say which timer: select N.</source>
        <translation>Dites quel minuteur : select N.</translation>
    </message>
    <message>
        <source>Bad timer &apos;%1&apos;: give 0 to 9.</source>
        <translation>Minuteur « %1 » incorrect : indiquez de 0 à 9.</translation>
    </message>
    <message>
        <source>Bad number of minutes &apos;%1&apos;.</source>
        <translation>Nombre de minutes « %1 » incorrect.</translation>
    </message>
    <message>
        <source>%1 takes nothing after it.</source>
        <translation>%1 n’accepte rien après lui.</translation>
    </message>
    <message>
        <source>Give a command.</source>
        <translation>Indiquez une commande.</translation>
    </message>
    <message>
        <source>Unknown command &apos;%1&apos;.</source>
        <translation>Commande inconnue « %1 ».</translation>
    </message>
    <message>
        <source>Kestrova needs a desktop: no display was found.</source>
        <translation>Kestrova a besoin d’un bureau : aucun affichage n’a été trouvé.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>ce n’est pas un fichier</translation>
    </message>
</context>
<context>
    <name>kestrova::CountingLabel</name>
    <message>
        <source>Time left</source>
        <translation>Temps restant</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopAlarmNotifier</name>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>Snooze 5 min</source>
        <translation>Rappel dans 5 min</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Rappel</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
</context>
<context>
    <name>kestrova::DesktopIntegration</name>
    <message>
        <source>Timers</source>
        <translation>Minuteurs</translation>
    </message>
    <message numerus="yes">
        <source>%n alarms while Kestrova was not running</source>
        <translation>
            <numerusform>%n alarme pendant que Kestrova était fermé</numerusform>
            <numerusform>%n alarmes pendant que Kestrova était fermé</numerusform>
        </translation>
    </message>
    <message>
        <source>No timer is counting</source>
        <translation>Aucun minuteur en cours</translation>
    </message>
</context>
<context>
    <name>kestrova::Refusal</name>
    <message>
        <source>Error with update time, enter a value between 0 and 30.</source>
        <translation>Intervalle d’actualisation incorrect : saisissez une valeur entre 0 et 30.</translation>
    </message>
    <message>
        <source>Error with custom date, re-enter in the correct format.</source>
        <translation>Date incorrecte : saisissez-la à nouveau dans le bon format.</translation>
    </message>
    <message>
        <source>Error with custom date, maximum 68 years in the future.</source>
        <translation>Date incorrecte : 68 ans dans le futur au maximum.</translation>
    </message>
    <message>
        <source>There is no timer %1: the timers are 0 to 9.</source>
        <translation>Le minuteur %1 n’existe pas : les minuteurs vont de 0 à 9.</translation>
    </message>
    <message>
        <source>Error with repeat: %1</source>
        <translation>Répétition incorrecte : %1</translation>
    </message>
    <message>
        <source>Could not save the settings.</source>
        <translation>Impossible d’enregistrer les paramètres.</translation>
    </message>
    <message>
        <source>Kestrova is not ready yet.</source>
        <translation>Kestrova n’est pas encore prêt.</translation>
    </message>
    <message>
        <source>The options dialog is open: choose the timer there, or close the dialog and try again.</source>
        <translation>La fenêtre des options est ouverte : choisissez-y le minuteur, ou fermez-la et réessayez.</translation>
    </message>
    <message>
        <source>The running Kestrova did not take the command: %1</source>
        <translation>Kestrova, en cours d’exécution, a refusé la commande : %1</translation>
    </message>
    <message>
        <source>No running Kestrova answered.</source>
        <translation>Aucun Kestrova en cours d’exécution n’a répondu.</translation>
    </message>
</context>
<context>
    <name>kestrova::RemainingTime</name>
    <message numerus="yes">
        <source>%n day(s),  </source>
        <translation>
            <numerusform>%n jour,  </numerusform>
            <numerusform>%n jours,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s),  </source>
        <translation>
            <numerusform>%n heure,  </numerusform>
            <numerusform>%n heures,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s),  </source>
        <translation>
            <numerusform>%n minute,  </numerusform>
            <numerusform>%n minutes,  </numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)!</source>
        <translation>
            <numerusform>%n seconde !</numerusform>
            <numerusform>%n secondes !</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kestrova::SettingsFile</name>
    <message>
        <source>Are you sure?</source>
        <translation>Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Oups…</translation>
    </message>
    <message>
        <source>Exporting will erase any old data in the file &apos;countdown.kst&apos;.  Are You sure you want to do this?</source>
        <translation>L’exportation effacera les anciennes données du fichier « countdown.kst ». Voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>Done exporting to file &apos;countdown.kst&apos;, click the Edit Button to edit the file now.</source>
        <translation>Exportation vers « countdown.kst » terminée. Cliquez sur « Modifier » pour modifier le fichier maintenant.</translation>
    </message>
    <message>
        <source>Exported!</source>
        <translation>Exporté !</translation>
    </message>
    <message>
        <source>Importing will overwrite any settings currently in the registry.  Are You sure you want to do this?</source>
        <translation>L’importation remplacera tous les paramètres enregistrés. Voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>Done importing from file &apos;countdown.kst&apos;.</source>
        <translation>Importation depuis « countdown.kst » terminée.</translation>
    </message>
    <message>
        <source>Imported!</source>
        <translation>Importé !</translation>
    </message>
    <message>
        <source>File &apos;coundown.kst&apos; was found in the current directory.  Would you like to load settings from this file?</source>
        <translation>Le fichier « countdown.kst » se trouve dans le dossier courant. Voulez-vous charger les paramètres qu’il contient ?</translation>
    </message>
    <message>
        <source>File doesn&apos;t exist, try exporting some settings first.</source>
        <translation>Le fichier n’existe pas. Exportez d’abord des paramètres.</translation>
    </message>
    <message>
        <source>Could not write the file &apos;countdown.kst&apos;.</source>
        <translation>Impossible d’écrire le fichier « countdown.kst ».</translation>
    </message>
    <message>
        <source>Could not read the file &apos;countdown.kst&apos;.</source>
        <translation>Impossible de lire le fichier « countdown.kst ».</translation>
    </message>
    <message>
        <source>Could not save the settings; none of them were imported.</source>
        <translation>Impossible d’enregistrer les paramètres ; aucun n’a été importé.</translation>
    </message>
    <message>
        <source>Could not start a text editor for &apos;countdown.kst&apos;.</source>
        <translation>Impossible d’ouvrir un éditeur de texte pour « countdown.kst ».</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerControl</name>
    <message>
        <source>&apos;%1&apos; is no rule; give one such as daily, weekly:fri, monthly, yearly or every:2w.</source>
        <translation>« %1 » n’est pas une règle ; indiquez-en une comme daily, weekly:fri, monthly, yearly ou every:2w.</translation>
    </message>
    <message>
        <source>a heads-up of %1 minutes; give 0 to %2.</source>
        <translation>un préavis de %1 minutes ; indiquez de 0 à %2.</translation>
    </message>
</context>
<context>
    <name>kestrova::TimerSchedule</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n jour</numerusform>
            <numerusform>%n jours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n heure</numerusform>
            <numerusform>%n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 left</source>
        <extracomment>The time left before a target, as in &quot;2 hours 5 minutes left&quot;.</extracomment>
        <translation>encore %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmAbout</name>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Les informations système ne sont pas disponibles pour le moment</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos…</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Written to answer one question at a glance: how long until the day that matters? Kestrova counts down, and does little else.</source>
        <translation>Conçu pour répondre d’un coup d’œil à une seule question : combien de temps avant le grand jour ? Kestrova fait le compte à rebours, et pas grand-chose d’autre.</translation>
    </message>
    <message>
        <source>Tick, the alarm clock who keeps Kestrova&apos;s time, says hello.</source>
        <translation>Tic, le réveil qui garde l’heure de Kestrova, vous dit bonjour.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>Infos &amp;système…</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the version number, as in &quot;Version 1.5.7&quot;.</extracomment>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>kestrova::frmCountdown</name>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Réinitialiser</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Configurer</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>System Tray Popup</source>
        <translation>Menu de la zone de notification</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir…</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Configure...</source>
        <translation>Configurer…</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>À propos…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>kestrova::frmOptions</name>
    <message>
        <source>Repeat:</source>
        <translation>Répéter :</translation>
    </message>
    <message>
        <source>Heads-up:</source>
        <translation>Préavis :</translation>
    </message>
    <message>
        <source>Heads-up (minutes):</source>
        <translation>Préavis (minutes) :</translation>
    </message>
    <message>
        <source>When the target comes back: never, daily, weekly (or weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 puts Feb 29 on Mar 1 in other years), every:3d or every:2w. Choose one or type one.</source>
        <translation>Quand la cible revient : never, daily, weekly (ou weekly:mon,wed), monthly, monthly-last, yearly (yearly:mar1 place le 29 février au 1er mars les autres années), every:3d ou every:2w. Choisissez-en une ou tapez-la.</translation>
    </message>
    <message>
        <source>A notification this many minutes before the target, 1 to 1440; none for no heads-up.</source>
        <translation>Une notification autant de minutes avant la cible, de 1 à 1440 ; none pour aucun préavis.</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>Uhoh...</source>
        <translation>Oups…</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Titlebar Text:</source>
        <translation>Barre de titre :</translation>
    </message>
    <message>
        <source>Form titlebar text.  Max 255 characters.</source>
        <translation>Texte de la barre de titre de la fenêtre. 255 caractères au plus.</translation>
    </message>
    <message>
        <source>Form Title:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Form title text.  Max 255 characters.</source>
        <translation>Titre affiché dans la fenêtre. 255 caractères au plus.</translation>
    </message>
    <message>
        <source>Custom Date:</source>
        <translation>Date :</translation>
    </message>
    <message>
        <source>A date, in the format of MM/DD/YYYY hh:mm:ss AM, or a time from now: 25m, 1h30m, 2 hours, in 10 minutes, +1:30</source>
        <translation>Une date au format MM/DD/YYYY hh:mm:ss AM, ou une durée à partir de maintenant : 25m, 1h30m, 2 hours, in 10 minutes, +1:30</translation>
    </message>
    <message>
        <source>Alarm Message:</source>
        <translation>Message d’alarme :</translation>
    </message>
    <message>
        <source>Celebration text for when it hits zero.  Max 255 characters.</source>
        <translation>Le texte de fête quand le compte arrive à zéro. 255 caractères au plus.</translation>
    </message>
    <message>
        <source>Update Interval (s):</source>
        <translation>Actualisation (s) :</translation>
    </message>
    <message>
        <source>A number of seconds between countdown updates.  0 to 30 seconds.</source>
        <translation>Nombre de secondes entre deux actualisations du compte, de 0 à 30.</translation>
    </message>
    <message>
        <source>&amp;Default</source>
        <translation>Par &amp;défaut</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>A&amp;ppliquer</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exporter</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>Mod&amp;ifier</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>I&amp;mporter</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Pick a timer, any timer.</source>
        <translation>Choisissez un minuteur, n’importe lequel.</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Minuteur</translation>
    </message>
    <message>
        <source>Start in tray? </source>
        <translation>Démarrer réduit ? </translation>
    </message>
    <message>
        <source>Changed outside: %1</source>
        <translation>Modifié ailleurs : %1</translation>
    </message>
    <message>
        <source>The target was set to %1 outside this dialog. Apply or OK saves the date typed here instead.</source>
        <translation>L’échéance a été fixée au %1 en dehors de cette fenêtre. « Appliquer » ou « OK » enregistre plutôt la date saisie ici.</translation>
    </message>
</context>
</TS>
