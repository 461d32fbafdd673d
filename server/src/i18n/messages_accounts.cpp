// Texts of sign-in, sign-up, the second factor and e-mail verification,
// including the mails themselves. The rate-limit text keeps {wait} (written
// "15m30s" or "2h") free of other figures: the client reads the first one.

#include "i18n/table.hpp"

namespace matwise::i18n::detail {

// The table is built on the first call only. The function-local static is initialised once, and
// concurrent first callers wait for that initialisation as the language requires, so every call
// returns the same table. Its keys fall into errors.*, messages.* and validation.* texts, plus the
// subject and body of the verification mail.
const Entries& account_messages() {
  // Each row gives a key and nine texts in the order of kLanguages: French, English, Spanish,
  // German, Italian, Japanese, Dutch, European Portuguese, then Brazilian Portuguese. Every row
  // keeps that order and count. Slots such as {wait}, {min}, {max}, {name}, {link} and {hours} are
  // spelled the same in all nine texts and only move within the sentence; the Japanese mail, for
  // example, opens with {name}. The mail bodies use \n for line breaks, a blank line between
  // paragraphs and a final line break. The date texts write the same year-month-day layout with
  // each language's own letters.
  static const Entries entries = {
      {"errors.invalid_credentials",
       {"Adresse e-mail ou mot de passe incorrect.", "Incorrect email or password.",
        "Correo electrónico o contraseña incorrectos.", "E-Mail-Adresse oder Passwort ist falsch.",
        "Email o password non corretti.", "メールアドレスまたはパスワードが正しくありません。",
        "Onjuist e-mailadres of wachtwoord.", "E-mail ou palavra-passe incorretos.", "E-mail ou senha incorretos."}},
      {"errors.email_in_use",
       {"Un compte existe déjà avec cette adresse e-mail.", "An account already exists with this email.",
        "Ya existe una cuenta con este correo electrónico.", "Mit dieser E-Mail-Adresse existiert bereits ein Konto.",
        "Esiste già un account con questa email.", "このメールアドレスのアカウントはすでに存在します。",
        "Er bestaat al een account met dit e-mailadres.", "Já existe uma conta com este e-mail.",
        "Já existe uma conta com este e-mail."}},
      {"errors.rate_limited",
       {"Trop de tentatives. Réessayez dans {wait}.", "Too many attempts. Try again in {wait}.",
        "Demasiados intentos. Vuelve a intentarlo dentro de {wait}.",
        "Zu viele Versuche. Bitte versuchen Sie es in {wait} erneut.", "Troppi tentativi. Riprova tra {wait}.",
        "試行回数が多すぎます。{wait}後にもう一度お試しください。", "Te veel pogingen. Probeer het over {wait} opnieuw.",
        "Demasiadas tentativas. Tente novamente dentro de {wait}.",
        "Muitas tentativas. Tente novamente em {wait}."}},
      {"errors.session_ended",
       {"Votre session est terminée. Veuillez vous reconnecter.", "Your session has ended. Please log in again.",
        "Tu sesión ha terminado. Vuelve a iniciar sesión.", "Ihre Sitzung ist beendet. Bitte melden Sie sich erneut an.",
        "La sessione è terminata. Accedi di nuovo.", "セッションが終了しました。もう一度ログインしてください。",
        "Je sessie is beëindigd. Log opnieuw in.", "A sua sessão terminou. Inicie sessão novamente.",
        "Sua sessão terminou. Faça login novamente."}},
      {"errors.invalid_code",
       {"Code invalide. Veuillez réessayer.", "Invalid code. Please try again.",
        "Código no válido. Inténtalo de nuevo.", "Ungültiger Code. Bitte versuchen Sie es erneut.",
        "Codice non valido. Riprova.", "コードが正しくありません。もう一度お試しください。",
        "Ongeldige code. Probeer het opnieuw.", "Código inválido. Tente novamente.",
        "Código inválido. Tente novamente."}},
      {"errors.invalid_challenge",
       {"Cette tentative de connexion a expiré. Veuillez vous reconnecter.",
        "This sign-in attempt has expired. Please log in again.",
        "Este intento de inicio de sesión ha caducado. Vuelve a iniciar sesión.",
        "Dieser Anmeldeversuch ist abgelaufen. Bitte melden Sie sich erneut an.",
        "Questo tentativo di accesso è scaduto. Accedi di nuovo.",
        "このログインの試みは有効期限が切れました。もう一度ログインしてください。",
        "Deze inlogpoging is verlopen. Log opnieuw in.",
        "Esta tentativa de início de sessão expirou. Inicie sessão novamente.",
        "Esta tentativa de login expirou. Faça login novamente."}},
      {"errors.mfa_already_enabled",
       {"La double authentification est déjà activée.", "Two-factor authentication is already enabled.",
        "La verificación en dos pasos ya está activada.", "Die Zwei-Faktor-Authentifizierung ist bereits aktiviert.",
        "L'autenticazione a due fattori è già attiva.", "2段階認証はすでに有効になっています。",
        "Tweestapsverificatie is al ingeschakeld.", "A autenticação de dois fatores já está ativada.",
        "A autenticação de dois fatores já está ativada."}},
      {"errors.mfa_not_set_up",
       {"Commencez d'abord la configuration de la double authentification.",
        "Start the two-factor authentication set-up first.",
        "Primero inicia la configuración de la verificación en dos pasos.",
        "Starten Sie zuerst die Einrichtung der Zwei-Faktor-Authentifizierung.",
        "Avvia prima la configurazione dell'autenticazione a due fattori.", "先に2段階認証の設定を開始してください。",
        "Begin eerst met het instellen van tweestapsverificatie.",
        "Comece primeiro a configuração da autenticação de dois fatores.",
        "Comece primeiro a configuração da autenticação de dois fatores."}},
      {"errors.mfa_not_enabled",
       {"La double authentification n'est pas activée.", "Two-factor authentication is not enabled.",
        "La verificación en dos pasos no está activada.", "Die Zwei-Faktor-Authentifizierung ist nicht aktiviert.",
        "L'autenticazione a due fattori non è attiva.", "2段階認証は有効になっていません。",
        "Tweestapsverificatie is niet ingeschakeld.", "A autenticação de dois fatores não está ativada.",
        "A autenticação de dois fatores não está ativada."}},
      {"messages.verification_sent",
       {"Si cette adresse correspond à un compte en attente de vérification, un lien vient d'y être envoyé.",
        "If this address belongs to an account awaiting verification, a link has just been sent to it.",
        "Si esta dirección pertenece a una cuenta pendiente de verificación, se le acaba de enviar un enlace.",
        "Falls diese Adresse zu einem noch nicht bestätigten Konto gehört, wurde soeben ein Link an sie gesendet.",
        "Se questo indirizzo appartiene a un account in attesa di verifica, gli è appena stato inviato un link.",
        "このアドレスが確認待ちのアカウントのものであれば、確認用リンクを送信しました。",
        "Als dit adres bij een account hoort dat nog bevestigd moet worden, is er zojuist een link naartoe gestuurd.",
        "Se este endereço pertencer a uma conta a aguardar verificação, acabou de lhe ser enviada uma ligação.",
        "Se este endereço pertencer a uma conta aguardando verificação, um link acabou de ser enviado para ele."}},
      {"messages.email_verified",
       {"Votre adresse e-mail est vérifiée.", "Your email address is verified.",
        "Tu dirección de correo electrónico está verificada.", "Ihre E-Mail-Adresse ist bestätigt.",
        "Il tuo indirizzo email è verificato.", "メールアドレスの確認が完了しました。",
        "Je e-mailadres is bevestigd.", "O seu endereço de e-mail está verificado.",
        "Seu endereço de e-mail foi verificado."}},
      {"validation.email",
       {"Saisissez une adresse e-mail valide.", "Enter a valid email address.",
        "Introduce una dirección de correo electrónico válida.", "Geben Sie eine gültige E-Mail-Adresse ein.",
        "Inserisci un indirizzo email valido.", "有効なメールアドレスを入力してください。",
        "Voer een geldig e-mailadres in.", "Introduza um endereço de e-mail válido.",
        "Informe um endereço de e-mail válido."}},
      {"validation.password_length",
       {"Le mot de passe doit contenir entre {min} et {max} caractères.",
        "The password must be between {min} and {max} characters long.",
        "La contraseña debe tener entre {min} y {max} caracteres.",
        "Das Passwort muss zwischen {min} und {max} Zeichen lang sein.",
        "La password deve contenere tra {min} e {max} caratteri.", "パスワードは{min}〜{max}文字にしてください。",
        "Het wachtwoord moet tussen {min} en {max} tekens lang zijn.",
        "A palavra-passe deve ter entre {min} e {max} caracteres.", "A senha deve ter entre {min} e {max} caracteres."}},
      {"validation.too_long",
       {"Ce texte est trop long ({max} caractères au plus).", "This text is too long (at most {max} characters).",
        "Este texto es demasiado largo (máximo {max} caracteres).", "Dieser Text ist zu lang (höchstens {max} Zeichen).",
        "Questo testo è troppo lungo (al massimo {max} caratteri).", "テキストが長すぎます（最大{max}文字）。",
        "Deze tekst is te lang (maximaal {max} tekens).", "Este texto é demasiado longo (máximo de {max} caracteres).",
        "Este texto é longo demais (máximo de {max} caracteres)."}},
      {"validation.date",
       {"Saisissez une date valide (AAAA-MM-JJ).", "Enter a valid date (YYYY-MM-DD).",
        "Introduce una fecha válida (AAAA-MM-DD).", "Geben Sie ein gültiges Datum ein (JJJJ-MM-TT).",
        "Inserisci una data valida (AAAA-MM-GG).", "有効な日付を入力してください（YYYY-MM-DD）。",
        "Voer een geldige datum in (JJJJ-MM-DD).", "Introduza uma data válida (AAAA-MM-DD).",
        "Informe uma data válida (AAAA-MM-DD)."}},
      {"validation.birthday_range",
       {"La date de naissance doit remonter à au moins deux ans.",
        "The date of birth must be at least two years in the past.",
        "La fecha de nacimiento debe ser de hace al menos dos años.",
        "Das Geburtsdatum muss mindestens zwei Jahre zurückliegen.",
        "La data di nascita deve risalire ad almeno due anni fa.", "生年月日は2年以上前の日付にしてください。",
        "De geboortedatum moet minstens twee jaar geleden zijn.",
        "A data de nascimento deve ser de há pelo menos dois anos.",
        "A data de nascimento deve ser de pelo menos dois anos atrás."}},
      {"mail.verify.subject",
       {"Confirmez votre adresse e-mail Matwise", "Confirm your Matwise email address",
        "Confirma tu dirección de correo de Matwise", "Bestätigen Sie Ihre E-Mail-Adresse für Matwise",
        "Conferma il tuo indirizzo email Matwise", "Matwiseのメールアドレスを確認してください",
        "Bevestig je e-mailadres voor Matwise", "Confirme o seu endereço de e-mail Matwise",
        "Confirme seu endereço de e-mail do Matwise"}},
      {"mail.verify.body",
       {"Bonjour {name},\n\nPour confirmer votre adresse e-mail, ouvrez ce lien :\n\n{link}\n\n"
        "Il est valable {hours} heures et ne sert qu'une fois. Si vous n'avez pas créé de compte Matwise, "
        "ignorez ce message.\n\nL'équipe Matwise\n",
        "Hello {name},\n\nTo confirm your email address, open this link:\n\n{link}\n\n"
        "It is valid for {hours} hours and works once. If you did not create a Matwise account, "
        "you can ignore this message.\n\nThe Matwise team\n",
        "Hola, {name}:\n\nPara confirmar tu dirección de correo electrónico, abre este enlace:\n\n{link}\n\n"
        "Es válido durante {hours} horas y solo se puede usar una vez. Si no has creado una cuenta de Matwise, "
        "ignora este mensaje.\n\nEl equipo de Matwise\n",
        "Hallo {name},\n\num Ihre E-Mail-Adresse zu bestätigen, öffnen Sie diesen Link:\n\n{link}\n\n"
        "Er ist {hours} Stunden gültig und kann nur einmal verwendet werden. Wenn Sie kein Matwise-Konto "
        "angelegt haben, ignorieren Sie diese Nachricht einfach.\n\nIhr Matwise-Team\n",
        "Ciao {name},\n\nper confermare il tuo indirizzo email, apri questo link:\n\n{link}\n\n"
        "È valido per {hours} ore e si può usare una sola volta. Se non hai creato un account Matwise, "
        "ignora questo messaggio.\n\nIl team Matwise\n",
        "{name} 様\n\nメールアドレスを確認するには、次のリンクを開いてください。\n\n{link}\n\n"
        "このリンクの有効期限は{hours}時間で、一度だけ使用できます。Matwiseのアカウントを作成していない場合は、"
        "このメールを無視してください。\n\nMatwiseチーム\n",
        "Hallo {name},\n\nOpen deze link om je e-mailadres te bevestigen:\n\n{link}\n\n"
        "De link is {hours} uur geldig en werkt één keer. Heb je geen Matwise-account aangemaakt? "
        "Dan kun je dit bericht negeren.\n\nHet Matwise-team\n",
        "Olá {name},\n\nPara confirmar o seu endereço de e-mail, abra esta ligação:\n\n{link}\n\n"
        "É válida durante {hours} horas e só pode ser usada uma vez. Se não criou uma conta Matwise, "
        "ignore esta mensagem.\n\nA equipa Matwise\n",
        "Olá, {name},\n\nPara confirmar seu endereço de e-mail, abra este link:\n\n{link}\n\n"
        "Ele é válido por {hours} horas e só pode ser usado uma vez. Se você não criou uma conta no Matwise, "
        "ignore esta mensagem.\n\nEquipe Matwise\n"}},
  };
  // The reference is to the static above, so it stays valid for the rest of the program.
  return entries;
}

}  // namespace matwise::i18n::detail
