// The texts of the built-in string table. Every translation keeps the placeholders of the English text in
// the same order, the untranslated "[read_png_file]" / "[write_png_file]" tags and, in EXCEPTION_ID, the
// two spaces between the sentences.
#include "System/FrameworkStringTable.h"

namespace Orvo {

namespace {

// One row of the built-in table: a key and its translations, all static literals that live for the
// whole run.
struct FrameworkString {
    // Copied into a WString when the entry map is built, and used as that entry's key.
    const char16_t* key;
    // In the order of kFrameworkLanguages.
    const char16_t* texts[9];
};

// clang-format off
const FrameworkString kFrameworkStrings[] = {
    {u"UNDO_IN_PROGRESS", {
        u"Undo in progress...",
        u"Deshacer en curso...",
        u"Rückgängig machen läuft...",
        u"元に戻しています...",
        u"Annulation en cours...",
        u"Annullamento in corso...",
        u"실행 취소 중...",
        u"正在復原...",
        u"正在撤销..."}},
    {u"REDO_IN_PROGRESS", {
        u"Redo in progress...",
        u"Rehacer en curso...",
        u"Wiederherstellen läuft...",
        u"やり直しています...",
        u"Rétablissement en cours...",
        u"Ripristino in corso...",
        u"다시 실행 중...",
        u"正在取消復原...",
        u"正在重做..."}},
    {u"EXCEPTION_ID", {
        u"The application has encountered Error ID %d.  Please contact Keldane Technical Support.",
        u"La aplicación ha encontrado el error con ID %d.  Póngase en contacto con el servicio técnico de Keldane.",
        u"In der Anwendung ist der Fehler mit der ID %d aufgetreten.  Bitte wenden Sie sich an den technischen Support von Keldane.",
        u"アプリケーションでエラー ID %d が発生しました。  Keldane テクニカル サポートにお問い合わせください。",
        u"L'application a rencontré l'erreur d'ID %d.  Veuillez contacter le support technique de Keldane.",
        u"L'applicazione ha riscontrato l'errore con ID %d.  Contattare il supporto tecnico di Keldane.",
        u"응용 프로그램에서 오류 ID %d이(가) 발생했습니다.  Keldane 기술 지원팀에 문의하십시오.",
        u"應用程式發生錯誤 ID %d。  請與 Keldane 技術支援部門聯絡。",
        u"应用程序遇到错误 ID %d。  请联系 Keldane 技术支持。"}},
    {u"EDIT_CUT", {u"Cut", u"Cortar", u"Ausschneiden", u"切り取り", u"Couper", u"Taglia", u"잘라내기", u"剪下", u"剪切"}},
    {u"EDIT_COPY", {u"Copy", u"Copiar", u"Kopieren", u"コピー", u"Copier", u"Copia", u"복사", u"複製", u"复制"}},
    {u"EDIT_PASTE", {u"Paste", u"Pegar", u"Einfügen", u"貼り付け", u"Coller", u"Incolla", u"붙여넣기", u"貼上", u"粘贴"}},
    {u"EDIT_DELETE", {u"Delete", u"Eliminar", u"Löschen", u"削除", u"Supprimer", u"Elimina", u"삭제", u"刪除", u"删除"}},
    {u"STARTUP_ERROR", {
        u"The application encountered problems during startup and will now close.",
        u"La aplicación ha encontrado problemas durante el inicio y se cerrará.",
        u"Beim Start der Anwendung sind Probleme aufgetreten. Die Anwendung wird jetzt beendet.",
        u"アプリケーションの起動中に問題が発生したため、終了します。",
        u"L'application a rencontré des problèmes au démarrage et va maintenant se fermer.",
        u"L'applicazione ha riscontrato problemi durante l'avvio e verrà chiusa.",
        u"응용 프로그램을 시작하는 동안 문제가 발생하여 지금 종료됩니다.",
        u"應用程式在啟動時發生問題，現在將關閉。",
        u"应用程序在启动时遇到问题，现在将关闭。"}},
    {u"STARTUP_ERROR_CAPTION", {u"Error", u"Error", u"Fehler", u"エラー", u"Erreur", u"Errore", u"오류", u"錯誤", u"错误"}},
    {u"ERRORPNG_OPEN", {
        u"[read_png_file] File %s could not be opened for reading",
        u"[read_png_file] No se pudo abrir el archivo %s para lectura",
        u"[read_png_file] Die Datei %s konnte nicht zum Lesen geöffnet werden",
        u"[read_png_file] ファイル %s を読み取り用に開けませんでした",
        u"[read_png_file] Impossible d'ouvrir le fichier %s en lecture",
        u"[read_png_file] Impossibile aprire il file %s in lettura",
        u"[read_png_file] 읽기용으로 %s 파일을 열 수 없습니다",
        u"[read_png_file] 無法開啟檔案 %s 以供讀取",
        u"[read_png_file] 无法打开文件 %s 进行读取"}},
    {u"ERRORPNG_NOT_PNG", {
        u"[read_png_file] File %s is not recognized as a PNG file",
        u"[read_png_file] El archivo %s no se reconoce como archivo PNG",
        u"[read_png_file] Die Datei %s wird nicht als PNG-Datei erkannt",
        u"[read_png_file] ファイル %s は PNG ファイルとして認識されません",
        u"[read_png_file] Le fichier %s n'est pas reconnu comme fichier PNG",
        u"[read_png_file] Il file %s non è riconosciuto come file PNG",
        u"[read_png_file] %s 파일은 PNG 파일로 인식되지 않습니다",
        u"[read_png_file] 無法將檔案 %s 辨識為 PNG 檔案",
        u"[read_png_file] 无法将文件 %s 识别为 PNG 文件"}},
    {u"ERRORPNG_READ_STRUCT", {
        u"[read_png_file] png_create_read_struct failed",
        u"[read_png_file] Error en png_create_read_struct",
        u"[read_png_file] png_create_read_struct ist fehlgeschlagen",
        u"[read_png_file] png_create_read_struct に失敗しました",
        u"[read_png_file] Échec de png_create_read_struct",
        u"[read_png_file] png_create_read_struct non riuscito",
        u"[read_png_file] png_create_read_struct 실패",
        u"[read_png_file] png_create_read_struct 失敗",
        u"[read_png_file] png_create_read_struct 失败"}},
    {u"ERRORPNG_INFO_STRUCT_READ", {
        u"[read_png_file] png_create_info_struct failed",
        u"[read_png_file] Error en png_create_info_struct",
        u"[read_png_file] png_create_info_struct ist fehlgeschlagen",
        u"[read_png_file] png_create_info_struct に失敗しました",
        u"[read_png_file] Échec de png_create_info_struct",
        u"[read_png_file] png_create_info_struct non riuscito",
        u"[read_png_file] png_create_info_struct 실패",
        u"[read_png_file] png_create_info_struct 失敗",
        u"[read_png_file] png_create_info_struct 失败"}},
    {u"ERRORPNG_INIT_IO", {
        u"[read_png_file] Error during init_io",
        u"[read_png_file] Error durante init_io",
        u"[read_png_file] Fehler bei init_io",
        u"[read_png_file] init_io 中にエラーが発生しました",
        u"[read_png_file] Erreur pendant init_io",
        u"[read_png_file] Errore durante init_io",
        u"[read_png_file] init_io 중 오류 발생",
        u"[read_png_file] init_io 期間發生錯誤",
        u"[read_png_file] init_io 期间出错"}},
    {u"ERRORPNG_READ_IMAGE", {
        u"[read_png_file] Error during read_image",
        u"[read_png_file] Error durante read_image",
        u"[read_png_file] Fehler bei read_image",
        u"[read_png_file] read_image 中にエラーが発生しました",
        u"[read_png_file] Erreur pendant read_image",
        u"[read_png_file] Errore durante read_image",
        u"[read_png_file] read_image 중 오류 발생",
        u"[read_png_file] read_image 期間發生錯誤",
        u"[read_png_file] read_image 期间出错"}},
    {u"ERRORPNG_OPEN_FOR_WRITING", {
        u"[write_png_file] File %s could not be opened for writing",
        u"[write_png_file] No se pudo abrir el archivo %s para escritura",
        u"[write_png_file] Die Datei %s konnte nicht zum Schreiben geöffnet werden",
        u"[write_png_file] ファイル %s を書き込み用に開けませんでした",
        u"[write_png_file] Impossible d'ouvrir le fichier %s en écriture",
        u"[write_png_file] Impossibile aprire il file %s in scrittura",
        u"[write_png_file] 쓰기용으로 %s 파일을 열 수 없습니다",
        u"[write_png_file] 無法開啟檔案 %s 以供寫入",
        u"[write_png_file] 无法打开文件 %s 进行写入"}},
    {u"ERRORPNG_WRITE_STRUCT", {
        u"[write_png_file] png_create_write_struct failed",
        u"[write_png_file] Error en png_create_write_struct",
        u"[write_png_file] png_create_write_struct ist fehlgeschlagen",
        u"[write_png_file] png_create_write_struct に失敗しました",
        u"[write_png_file] Échec de png_create_write_struct",
        u"[write_png_file] png_create_write_struct non riuscito",
        u"[write_png_file] png_create_write_struct 실패",
        u"[write_png_file] png_create_write_struct 失敗",
        u"[write_png_file] png_create_write_struct 失败"}},
    {u"ERRORPNG_INFO_STRUCT_WRITE", {
        u"[write_png_file] png_create_info_struct failed",
        u"[write_png_file] Error en png_create_info_struct",
        u"[write_png_file] png_create_info_struct ist fehlgeschlagen",
        u"[write_png_file] png_create_info_struct に失敗しました",
        u"[write_png_file] Échec de png_create_info_struct",
        u"[write_png_file] png_create_info_struct non riuscito",
        u"[write_png_file] png_create_info_struct 실패",
        u"[write_png_file] png_create_info_struct 失敗",
        u"[write_png_file] png_create_info_struct 失败"}},
    {u"ERRORPNG_WRITE_HEADER", {
        u"[write_png_file] Error during writing header",
        u"[write_png_file] Error al escribir el encabezado",
        u"[write_png_file] Fehler beim Schreiben des Headers",
        u"[write_png_file] ヘッダーの書き込み中にエラーが発生しました",
        u"[write_png_file] Erreur lors de l'écriture de l'en-tête",
        u"[write_png_file] Errore durante la scrittura dell'intestazione",
        u"[write_png_file] 헤더를 쓰는 중 오류 발생",
        u"[write_png_file] 寫入標頭時發生錯誤",
        u"[write_png_file] 写入标头时出错"}},
    {u"ERRORPNG_WRITE_BYTES", {
        u"[write_png_file] Error during writing bytes",
        u"[write_png_file] Error al escribir los bytes",
        u"[write_png_file] Fehler beim Schreiben der Bytes",
        u"[write_png_file] バイトの書き込み中にエラーが発生しました",
        u"[write_png_file] Erreur lors de l'écriture des octets",
        u"[write_png_file] Errore durante la scrittura dei byte",
        u"[write_png_file] 바이트를 쓰는 중 오류 발생",
        u"[write_png_file] 寫入位元組時發生錯誤",
        u"[write_png_file] 写入字节时出错"}},
    {u"ERRORPNG_END_OF_WRITE", {
        u"[write_png_file] Error during end of write",
        u"[write_png_file] Error al finalizar la escritura",
        u"[write_png_file] Fehler beim Abschließen des Schreibvorgangs",
        u"[write_png_file] 書き込みの終了処理中にエラーが発生しました",
        u"[write_png_file] Erreur lors de la fin de l'écriture",
        u"[write_png_file] Errore durante la fine della scrittura",
        u"[write_png_file] 쓰기를 마치는 중 오류 발생",
        u"[write_png_file] 結束寫入時發生錯誤",
        u"[write_png_file] 结束写入时出错"}},
    {u"GL_ERROR_CAPTION", {
        u"OpenGL Error", u"Error de OpenGL", u"OpenGL-Fehler", u"OpenGL エラー", u"Erreur OpenGL",
        u"Errore OpenGL", u"OpenGL 오류", u"OpenGL 錯誤", u"OpenGL 错误"}},
    {u"GL_ERROR_MESSAGE_GET_PROC_ADDRESS", {
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") failed with error %d: %s.",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") falló con el error %d: %s.",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") ist mit Fehler %d fehlgeschlagen: %s.",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") がエラー %d で失敗しました: %s。",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") a échoué avec l'erreur %d : %s.",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") non riuscito con errore %d: %s.",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\")이(가) 오류 %d(으)로 실패했습니다: %s.",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") 失敗，錯誤 %d: %s。",
        u"wglGetProcAddress(\"wglGetExtensionsStringARB\") 失败，错误 %d: %s。"}},
    {u"GL_ERROR_MESSAGE_MAKE_CONTEXT_CURRENT", {
        u"wglMakeCurrent failed with error %d: %s.",
        u"wglMakeCurrent falló con el error %d: %s.",
        u"wglMakeCurrent ist mit Fehler %d fehlgeschlagen: %s.",
        u"wglMakeCurrent がエラー %d で失敗しました: %s。",
        u"wglMakeCurrent a échoué avec l'erreur %d : %s.",
        u"wglMakeCurrent non riuscito con errore %d: %s.",
        u"wglMakeCurrent이(가) 오류 %d(으)로 실패했습니다: %s.",
        u"wglMakeCurrent 失敗，錯誤 %d: %s。",
        u"wglMakeCurrent 失败，错误 %d: %s。"}},
    {u"GL_ERROR_MESSAGE_SET_PIXEL_FORMAT", {
        u"SetPixelFormat failed.", u"SetPixelFormat falló.", u"SetPixelFormat ist fehlgeschlagen.",
        u"SetPixelFormat に失敗しました。", u"Échec de SetPixelFormat.", u"SetPixelFormat non riuscito.",
        u"SetPixelFormat에 실패했습니다.", u"SetPixelFormat 失敗。", u"SetPixelFormat 失败。"}},
    {u"GL_ERROR_MESSAGE_CREATE_CONTEXT", {
        u"wglCreateContext failed.", u"wglCreateContext falló.", u"wglCreateContext ist fehlgeschlagen.",
        u"wglCreateContext に失敗しました。", u"Échec de wglCreateContext.", u"wglCreateContext non riuscito.",
        u"wglCreateContext에 실패했습니다.", u"wglCreateContext 失敗。", u"wglCreateContext 失败。"}},
    {u"GL_ERROR_MESSAGE_CHOOSE_PIXEL_FORMAT", {
        u"ChoosePixelFormat failed.", u"ChoosePixelFormat falló.", u"ChoosePixelFormat ist fehlgeschlagen.",
        u"ChoosePixelFormat に失敗しました。", u"Échec de ChoosePixelFormat.", u"ChoosePixelFormat non riuscito.",
        u"ChoosePixelFormat에 실패했습니다.", u"ChoosePixelFormat 失敗。", u"ChoosePixelFormat 失败。"}},
    {u"GL_ERROR_UPDATE_DRIVER", {
        u"Updating your video card driver, with the latest driver from the manufacturer of your video card, may solve this issue.",
        u"Actualizar el controlador de la tarjeta de vídeo con el controlador más reciente del fabricante de la tarjeta puede resolver este problema.",
        u"Eine Aktualisierung des Grafikkartentreibers auf den neuesten Treiber des Herstellers Ihrer Grafikkarte kann dieses Problem beheben.",
        u"ビデオ カードのドライバーを、ビデオ カードの製造元が提供する最新のドライバーに更新すると、この問題が解決する場合があります。",
        u"La mise à jour du pilote de votre carte vidéo avec le dernier pilote fourni par le fabricant de votre carte vidéo peut résoudre ce problème.",
        u"L'aggiornamento del driver della scheda video con il driver più recente del produttore della scheda video potrebbe risolvere il problema.",
        u"비디오 카드 제조업체의 최신 드라이버로 비디오 카드 드라이버를 업데이트하면 이 문제가 해결될 수 있습니다.",
        u"將顯示卡驅動程式更新為顯示卡製造商提供的最新驅動程式，可能可以解決此問題。",
        u"将显卡驱动程序更新为显卡制造商提供的最新驱动程序，可能会解决此问题。"}},
    {u"HOURS_SINGULAR", {u"Hour", u"Hora", u"Stunde", u"時間", u"Heure", u"Ora", u"시간", u"小時", u"小时"}},
    {u"HOURS_PLURAL", {u"Hours", u"Horas", u"Stunden", u"時間", u"Heures", u"Ore", u"시간", u"小時", u"小时"}},
    {u"MINUTES_SINGULAR", {u"Minute", u"Minuto", u"Minute", u"分", u"Minute", u"Minuto", u"분", u"分鐘", u"分钟"}},
    {u"MINUTES_PLURAL", {u"Minutes", u"Minutos", u"Minuten", u"分", u"Minutes", u"Minuti", u"분", u"分鐘", u"分钟"}},
    {u"SECONDS_SINGULAR", {u"Second", u"Segundo", u"Sekunde", u"秒", u"Seconde", u"Secondo", u"초", u"秒", u"秒"}},
    {u"SECONDS_PLURAL", {u"Seconds", u"Segundos", u"Sekunden", u"秒", u"Secondes", u"Secondi", u"초", u"秒", u"秒"}},
    {u"REMAINING", {u"Remaining", u"Restante", u"Verbleibend", u"残り", u"Restant", u"Rimanente", u"남음", u"剩餘", u"剩余"}},
};
// clang-format on

}  // namespace

// Turns each row into a StringTableEntry that maps every language identifier to its text, then
// files it under the row's key. The entry's other members keep their defaults, which gives the
// empty help text. Called once, from the static entry map that the framework table is built from.
LStringTable::EntryMap BuildFrameworkStringEntries() {
    LStringTable::EntryMap entries;
    // Rows are read in array order; a key that appears twice keeps its first row, because the map
    // insertion below does not overwrite.
    for (const FrameworkString& string : kFrameworkStrings) {
        StringTableEntry entry;
        // texts is indexed by position in kFrameworkLanguages, so both keep nine entries in the
        // same order. For example, with EDIT_COPY, i = 2 pairs kFrameworkLanguages[2] = 7 with
        // texts[2], "Kopieren".
        for (size_t i = 0; i < std::size(kFrameworkLanguages); ++i) {
            // Keyed insertion: a repeated language would keep its first text.
            entry.texts.emplace(kFrameworkLanguages[i], WString(string.texts[i]));
        }
        // The entry is moved into the map, and its texts map is not copied.
        entries.emplace(WString(string.key), std::move(entry));
    }
    // Returned by value; the caller keeps it in a function-local static for the rest of the run.
    return entries;
}

}  // namespace Orvo
