package zembrak.host;

import com.sun.net.httpserver.HttpExchange;
import java.io.IOException;
import java.io.InputStream;
import java.net.HttpURLConnection;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.security.MessageDigest;
import java.util.Map;
import java.util.Optional;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** The demo service's store of UI tests. Anyone may read one; saving takes the bearer token. */
final class TestLab {
    /** The project stays percent-encoded and cannot start with a dot, so it is always a plain file name. */
    private static final Pattern TEST_PATH = Pattern.compile("/api/([\\w~%-][\\w~%.-]{0,199})/(-?\\d{1,10})");
    private static final int LARGEST_TEST_BYTES = 4 << 20;

    private final Path folder;
    private final String token;

    TestLab(Path folder) throws IOException {
        this.folder = folder;
        try (InputStream built = TestLab.class.getResourceAsStream("/test-lab-token")) {
            token = Options.environment(
                    "ZEMBRAK_TEST_LAB_TOKEN", new String(built.readAllBytes(), StandardCharsets.UTF_8).strip());
        }
    }

    /** Where the test that a request names is kept, if it names one. The file need not exist. */
    Optional<Path> fileOf(HttpExchange exchange) {
        Matcher test = TEST_PATH.matcher(exchange.getRequestURI().getRawPath());
        if (!test.matches()) return Optional.empty();
        return Optional.of(folder.resolve(test.group(1)).resolve(test.group(2) + ".json"));
    }

    /** Replaces {@code file} with the request's body, whole or not at all, and returns the HTTP status. */
    synchronized int save(HttpExchange exchange, Path file) {
        if (!isAuthorized(exchange)) return HttpURLConnection.HTTP_UNAUTHORIZED;
        try {
            byte[] body = exchange.getRequestBody().readNBytes(LARGEST_TEST_BYTES + 1);
            if (body.length > LARGEST_TEST_BYTES) return HttpURLConnection.HTTP_ENTITY_TOO_LARGE;
            if (!isJsonObject(body)) return HttpURLConnection.HTTP_BAD_REQUEST;
            Path draft = Files.createDirectories(file.getParent()).resolve("draft");
            Files.write(draft, body, StandardOpenOption.CREATE, StandardOpenOption.TRUNCATE_EXISTING,
                    StandardOpenOption.SYNC);
            Files.move(draft, file, StandardCopyOption.ATOMIC_MOVE);
            return HttpURLConnection.HTTP_OK;
        } catch (IOException e) {
            return HttpURLConnection.HTTP_INTERNAL_ERROR;
        }
    }

    private boolean isAuthorized(HttpExchange exchange) {
        String given = exchange.getRequestHeaders().getFirst("Authorization");
        if (token.isEmpty() || given == null) return false;
        return MessageDigest.isEqual(
                given.getBytes(StandardCharsets.ISO_8859_1), ("Bearer " + token).getBytes(StandardCharsets.UTF_8));
    }

    private static boolean isJsonObject(byte[] body) {
        try {
            return Json.parse(new String(body, StandardCharsets.UTF_8)) instanceof Map;
        } catch (IllegalArgumentException notJson) {
            return false;
        }
    }
}
